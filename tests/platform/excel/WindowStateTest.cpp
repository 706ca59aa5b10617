// The workbook window's zoom and state, and the application window.

#include "platform/excel/ExcelFixture.h"
#include "platform/excel/Window.h"
#include "support/ErrorOf.h"

namespace {

using vba::Variant;

class WindowStateTest : public ExcelTest {
 protected:
  std::shared_ptr<excel::Window> window() { return app->ActiveWindow(); }
};

TEST_F(WindowStateTest, ZoomIsKeptPerSheetWithinTenAndFourHundred) {
  EXPECT_TRUE(SameVariant(window()->Zoom(), Variant(int32_t(100))));
  for (double z : {10.0, 400.0, 55.0}) {
    window()->Zoom(z);
    EXPECT_EQ(vba::CLng(window()->Zoom()), int32_t(z));
  }
  for (const Variant& bad : {Variant(9.0), Variant(401.0), Variant(true), Variant("abc")}) {
    EXPECT_EQ(ErrorOf([&] { window()->Zoom(bad); }), 1004);
    EXPECT_EQ(vba::CLng(window()->Zoom()), 55);
  }
  auto second = book->Worksheets()->Add();
  second->Activate();
  EXPECT_EQ(vba::CLng(window()->Zoom()), 100);
  sheet->Activate();
  EXPECT_EQ(vba::CLng(window()->Zoom()), 55);
}

TEST_F(WindowStateTest, WorkbookWindowState) {
  EXPECT_EQ(window()->WindowState(), excel::xlMaximized);
  window()->WindowState(excel::xlNormal);
  EXPECT_EQ(window()->WindowState(), excel::xlNormal);
  EXPECT_EQ(ErrorOf([&] { window()->WindowState(7); }), 1004);
}

TEST_F(WindowStateTest, OnlyANormalApplicationWindowMovesOrResizes) {
  EXPECT_EQ(app->WindowState(), excel::xlMaximized);
  EXPECT_EQ(app->Width(), app->ScreenWidth());
  EXPECT_EQ(ErrorOf([&] { app->Width(300); }), 1004);
  EXPECT_EQ(ErrorOf([&] { app->Top(10); }), 1004);

  app->WindowState(excel::xlNormal);
  app->Width(368);
  app->Height(381);
  app->Left(385);
  app->Top(177.25);
  EXPECT_EQ(app->Width(), 368);
  EXPECT_EQ(app->Height(), 381);
  EXPECT_EQ(app->Left(), 385);
  EXPECT_EQ(app->Top(), 177.25);
  EXPECT_EQ(ErrorOf([&] { app->Width(0); }), 1004);

  app->WindowState(excel::xlMaximized);
  app->WindowState(excel::xlNormal);
  EXPECT_EQ(app->Width(), 368);  // the normal place is kept
  EXPECT_EQ(ErrorOf([&] { app->WindowState(0); }), 1004);
}

}  // namespace
