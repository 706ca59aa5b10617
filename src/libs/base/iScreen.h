#pragma once
// Screen services of the base library: row-height and column-width conversions, window placement.

#include <cstdint>
#include <string>

#include "platform/vba/Variant.h"

namespace TWBaseLib {

class iScreen : public vba::Object {
 public:
  static constexpr const char* kKind = "TWBaseLib.iScreen";
  std::string TypeName() const override { return "iScreen"; }

  // Conversions at 96 dpi, the grid Excel keeps row heights and column widths
  // on. A height in points shows as whole pixels (0.75 pt each); a width in
  // characters of the standard font (7 px a digit) as whole pixels with 5 px
  // of padding, less padding below one character. The way back gives what
  // Excel is to be given; Excel rounds it to its grid, so a pixel count off
  // the grid reads back as another.
  double RowHeightToPixels(double points);
  double PixelsToRowHeight(double pixels);
  double ColumnWidthToPixels(double width);
  // In characters to two decimals, as Excel shows a width.
  double PixelsToColumnWidth(double pixels);

  // Places a main window on the screen: hWnd 0 is Excel's (the only one the
  // stand-in knows). Position 1 maximizes it; 2 to 5 give it the top, bottom,
  // left or right half of the screen; 6 half the screen's width and height,
  // centred. Other positions, and other windows, change nothing.
  void PositionAppWindow(int32_t hWnd, int32_t position);
};

}  // namespace TWBaseLib
