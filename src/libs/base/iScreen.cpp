#include "libs/base/iScreen.h"

#include <cmath>

#include "platform/vba/Faults.h"

namespace TWBaseLib {

namespace {

constexpr double kPointsPerPixel = 0.75;
constexpr double kDigitPixels = 7;
constexpr double kPaddingPixels = 5;

}  // namespace

double iScreen::RowHeightToPixels(double points) {
  if (vba::faults::Enter(kKind, "RowHeightToPixels")) return {};
  return std::round(points / kPointsPerPixel);
}

double iScreen::PixelsToRowHeight(double pixels) {
  if (vba::faults::Enter(kKind, "PixelsToRowHeight")) return {};
  return pixels * kPointsPerPixel;
}

double iScreen::ColumnWidthToPixels(double width) {
  if (vba::faults::Enter(kKind, "ColumnWidthToPixels")) return {};
  if (width < 1) return std::round(width * (kDigitPixels + kPaddingPixels));
  return std::round(width * kDigitPixels) + kPaddingPixels;
}

double iScreen::PixelsToColumnWidth(double pixels) {
  if (vba::faults::Enter(kKind, "PixelsToColumnWidth")) return {};
  if (pixels < kDigitPixels + kPaddingPixels)
    return std::trunc(pixels / (kDigitPixels + kPaddingPixels) * 100 + 0.5) / 100;
  return std::trunc((pixels - kPaddingPixels) / kDigitPixels * 100 + 0.5) / 100;
}

}  // namespace TWBaseLib
