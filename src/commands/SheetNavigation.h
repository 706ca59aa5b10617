#pragma once
// The sheet commands (module mMacros): step to the next or previous visible
// sheet of the active workbook, wrapping once around its ends, or go to its
// first or last visible worksheet.

namespace mMacros {

void GoToNextSheet();
void GoToPreviousSheet();
void GoToFirstSheet();
void GoToLastSheet();

}  // namespace mMacros
