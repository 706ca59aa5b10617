#include "libs/base/iScreen.h"

#include <cmath>

#include "platform/excel/Application.h"
#include "platform/excel/Constants.h"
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

void iScreen::PositionAppWindow(int32_t hWnd, int32_t position) {
  if (vba::faults::Enter(kKind, "PositionAppWindow")) return;
  auto excelApp = excel::Application::Running();
  if (hWnd != 0 || !excelApp || position < 1 || position > 6) return;
  if (position == 1) {
    excelApp->WindowState(excel::xlMaximized);
    return;
  }
  const double w = excelApp->ScreenWidth(), h = excelApp->ScreenHeight();
  struct Place {
    double left, top, width, height;
  };
  const Place places[] = {
      {0, 0, w, h / 2}, {0, h / 2, w, h / 2}, {0, 0, w / 2, h}, {w / 2, 0, w / 2, h}, {w / 4, h / 4, w / 2, h / 2}};
  const Place& place = places[position - 2];
  excelApp->WindowState(excel::xlNormal);
  excelApp->Left(place.left);
  excelApp->Top(place.top);
  excelApp->Width(place.width);
  excelApp->Height(place.height);
}

}  // namespace TWBaseLib
