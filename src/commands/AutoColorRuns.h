#pragma once
// AutoColor on demand (module mMacros): the Excel library colours the
// selection, the active sheet or the active workbook by its own rules.

namespace mMacros {

void AutoColorSelection();
void AutoColorSheet();
void AutoColorWorkbook();

}  // namespace mMacros
