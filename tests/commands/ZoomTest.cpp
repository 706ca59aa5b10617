// The window and zoom commands, run through the dispatcher.

#include "commands/CommandFixture.h"
#include "core/MacroTable.h"
#include "platform/excel/Window.h"

namespace {

class ZoomTest : public CommandFixture {
 protected:
  int32_t Zoom() { return vba::CLng(app->ActiveWindow()->Zoom()); }
};

TEST_F(ZoomTest, StepsByTheIntervalAndNeverPastTheLimits) {
  struct Case {
    int32_t interval, zoom, macro, expected;
  };
  const Case cases[] = {
      {5, 100, 87, 105},  {5, 100, 88, 95},  // default interval
      {25, 390, 87, 390}, {25, 375, 87, 400},  // 415 would pass 400: unchanged, not clamped
      {25, 30, 88, 30},   {25, 35, 88, 10},    // 5 would pass 10
      {1, 400, 87, 400},  {1, 10, 88, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.zoom) + " by " + std::to_string(c.interval) + " macro " + std::to_string(c.macro));
    settings->ZoomInterval = c.interval;
    app->ActiveWindow()->Zoom(c.zoom);
    EXPECT_TRUE(Run(c.macro));
    EXPECT_EQ(Zoom(), c.expected);
  }
}

TEST_F(ZoomTest, TheDefaultIntervalIsFive) {
  EXPECT_EQ(settings->ZoomInterval, 5);
}

TEST_F(ZoomTest, ToggleFromEachState) {
  auto window = app->ActiveWindow();
  window->WindowState(excel::xlNormal);
  for (int32_t from : {excel::xlMaximized, excel::xlMinimized}) {
    SCOPED_TRACE(from);
    app->WindowState(from);
    EXPECT_TRUE(Run(89));
    EXPECT_EQ(app->WindowState(), excel::xlNormal);
    EXPECT_EQ(window->WindowState(), excel::xlMaximized);
    EXPECT_EQ(app->Width(), 368);
    EXPECT_EQ(app->Height(), 381);
    EXPECT_EQ(app->Left(), 385);
    EXPECT_EQ(app->Top(), 177.25);
    EXPECT_TRUE(Run(89));
    EXPECT_EQ(app->WindowState(), excel::xlMaximized);
  }
  // From a normal window of another size: maximized, the normal size kept.
  app->WindowState(excel::xlNormal);
  app->Width(500);
  EXPECT_TRUE(Run(89));
  EXPECT_EQ(app->WindowState(), excel::xlMaximized);
  app->WindowState(excel::xlNormal);
  EXPECT_EQ(app->Width(), 500);
}

TEST_F(ZoomTest, MaximizeFromAnyState) {
  for (int32_t from : {excel::xlNormal, excel::xlMinimized, excel::xlMaximized}) {
    app->WindowState(from);
    EXPECT_TRUE(Run(90));
    EXPECT_EQ(app->WindowState(), excel::xlMaximized);
  }
}

TEST_F(ZoomTest, ArrangeHandsTheNumberToTheScreenService) {
  app->SetScreenSize(800, 600);
  EXPECT_TRUE(Run("99.3"));
  EXPECT_EQ(app->WindowState(), excel::xlNormal);
  EXPECT_EQ(app->Top(), 300);
  EXPECT_EQ(app->Height(), 300);
  vba::faults::StartRecording();
  EXPECT_TRUE(Run("99"));  // arrangement 0: the service does nothing with it
  EXPECT_EQ(vba::faults::Calls("TWBaseLib.iScreen", "PositionAppWindow"), 1);
  EXPECT_EQ(app->Top(), 300);
  EXPECT_TRUE(Run("99.1"));
  EXPECT_EQ(app->WindowState(), excel::xlMaximized);
}

TEST_F(ZoomTest, NoWorkbookWindow) {
  book->Close();
  app->WindowState(excel::xlMaximized);
  // The commands themselves: the dispatcher would not call them now.
  mTWX::MacroTable()[87].run();
  mTWX::MacroTable()[88].run();
  mTWX::MacroTable()[89].run();  // the workbook-window step fails; the rest runs
  EXPECT_EQ(app->WindowState(), excel::xlNormal);
  EXPECT_EQ(app->Width(), 368);
}

}  // namespace
