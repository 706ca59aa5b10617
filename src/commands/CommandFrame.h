#pragma once
// The guards and the calculation frame of the worksheet commands.

#include <cstdint>
#include <memory>

namespace excel {
class Workbook;
}

namespace mMacros {

// Whether Excel has a selection (of any kind) now.
bool HasSelection();
// The active workbook; Nothing when no workbook is open.
std::shared_ptr<excel::Workbook> ActiveWorkbook();

// The commands that rewrite values or formulas in bulk run under manual
// calculation and put back the mode they found.

// Reads Excel's calculation mode and sets it to manual; returns the mode
// read (0 when it could not be read).
int32_t SetManualCalculation();
// Sets the mode read before back.
void RestoreCalculation(int32_t mode);

}  // namespace mMacros
