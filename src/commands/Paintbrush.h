#pragma once
// The sheet style and the paintbrush (module mMacros): the sheet style on
// every cell of the active sheet, the active cell's format captured into a
// rotating set of five library styles, and that style applied.

#include <string>

namespace mMacros {

void ApplySheetStyle();
void PaintbrushCapture();
void PaintbrushApply();

// The name the next capture writes: the first of the five paintbrush names
// the library lacks, else the one after the number written last (whose style
// leaves the library to make room).
std::string NextPaintbrushStyleName();

}  // namespace mMacros
