// The screen service placing Excel's main window, and the array bounds of
// the sort service.

#include <gtest/gtest.h>

#include "libs/base/iScreen.h"
#include "libs/base/iSort.h"
#include "platform/excel/Application.h"
#include "platform/excel/Constants.h"
#include "platform/vba/Faults.h"
#include "support/ErrorOf.h"

namespace {

TEST(iScreenPlacement, SixArrangementsOfExcelsWindow) {
  vba::faults::Scope faults;
  auto app = excel::Application::Create();
  app->SetScreenSize(800, 600);
  TWBaseLib::iScreen screen;
  struct Case {
    int32_t position;
    int32_t state;
    double left, top, width, height;
  };
  const Case cases[] = {
      {2, excel::xlNormal, 0, 0, 800, 300},     {3, excel::xlNormal, 0, 300, 800, 300},
      {4, excel::xlNormal, 0, 0, 400, 600},     {5, excel::xlNormal, 400, 0, 400, 600},
      {6, excel::xlNormal, 200, 150, 400, 300}, {1, excel::xlMaximized, 0, 0, 800, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    screen.PositionAppWindow(0, c.position);
    EXPECT_EQ(app->WindowState(), c.state);
    EXPECT_EQ(app->Left(), c.left);
    EXPECT_EQ(app->Top(), c.top);
    EXPECT_EQ(app->Width(), c.width);
    EXPECT_EQ(app->Height(), c.height);
  }
  // Another window, or a position the service does not know, changes nothing.
  for (auto [window, position] : {std::pair{0, 0}, std::pair{0, 7}, std::pair{5, 2}}) {
    screen.PositionAppWindow(window, position);
    EXPECT_EQ(app->WindowState(), excel::xlMaximized);
  }
}

TEST(iSortBounds, LowerAndUpperBoundOfEachDimension) {
  TWBaseLib::iSort sort;
  vba::Variant list{vba::Array(3, 7)};
  EXPECT_EQ(sort.LowerBound(list, 1), 3);
  EXPECT_EQ(sort.UpperBound(list, 1), 7);
  vba::Variant table{vba::Array(1, 2, 0, 4)};
  EXPECT_EQ(sort.LowerBound(table, 2), 0);
  EXPECT_EQ(sort.UpperBound(table, 2), 4);
  EXPECT_EQ(ErrorOf([&] { sort.UpperBound(list, 2); }), 9);
  vba::Variant text{"abc"};
  EXPECT_EQ(ErrorOf([&] { sort.LowerBound(text, 1); }), 13);
}

}  // namespace
