#pragma once
// The examples workbook (module mTWX): "Velomark Examples.xls" in the
// component's Files folder, its macros "mPublic.Init" and
// "mPublic.UpdateWorkbook", and its samples, each marked by the workbook
// name "btw.velomark." & sample & ".start.etw".
//
// Only the component's own workbook runs code: a workbook of that name
// opened from another folder gets no macro run, and ShowExamples then says
// that the examples workbook could not be opened.

#include <string>

namespace mTWX {

inline constexpr const char* kExamplesFile = "Velomark Examples.xls";

// Opens the workbook (then runs its Init) or, when it is open, refreshes it
// (UpdateWorkbook without arguments); then activates its second sheet, or
// selects the named sample.
void ShowExamples(const std::string& vRangeName);

// Runs UpdateWorkbook with bKeys when the workbook is open; never opens it.
void UpdateExamplesWorkbook(bool bKeys);

}  // namespace mTWX
