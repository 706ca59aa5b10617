#pragma once
// The clean-up tools (module mMacros): after the user's confirmation, remove
// the active workbook's defined names whose references are no longer valid,
// or its custom number formats that no cell uses.

#include <memory>

namespace excel {
class Workbook;
}

namespace mMacros {

void RemoveInvalidNames();
void RemoveUnusedNumberFormats();

// Deletes the custom number formats of the workbook (Nothing: the active
// one) that no cell of any worksheet's used range carries, compared without
// regard to case. No message.
void DeleteUnusedNumberFormats(const std::shared_ptr<excel::Workbook>& wkb);

}  // namespace mMacros
