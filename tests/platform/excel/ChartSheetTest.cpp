// Chart sheets stand in Sheets beside the worksheets, and Worksheets leaves
// them out.

#include <memory>

#include "ExcelFixture.h"
#include "platform/excel/Chart.h"
#include "platform/excel/Sheets.h"
#include "platform/excel/Window.h"
#include "support/ErrorOf.h"

namespace {

class ChartSheetTest : public ExcelTest {};

TEST_F(ChartSheetTest, SheetsHoldChartsInTabOrderWorksheetsDoNot) {
  auto chart = book->InsertChart(2, "Plot");
  // A worksheet added after Sheet1 goes where the next worksheet would
  // stand: after the chart.
  auto second = book->Sheets()->Add(vba::Variant(), sheet);
  EXPECT_EQ(book->Sheets()->Count(), 3);
  EXPECT_EQ(book->Worksheets()->Count(), 2);
  EXPECT_EQ(book->Sheets()->ItemObject(2), chart);
  EXPECT_EQ(book->Sheets()->ItemObject(3), second);
  EXPECT_EQ(chart->Index(), 2);
  EXPECT_EQ(book->Sheets()->ItemObject("plot"), chart);
  EXPECT_EQ(book->Worksheets()->Item(2), second);
  EXPECT_EQ(ErrorOf([&] { book->Sheets()->Item(2); }), vba::err::TypeMismatch);
  EXPECT_EQ(ErrorOf([&] { book->Worksheets()->Item("Plot"); }), vba::err::SubscriptOutOfRange);
  book->Sheets()->Add(sheet);  // before Sheet1
  EXPECT_EQ(chart->Index(), 3);
}

TEST_F(ChartSheetTest, AnActiveChartSheetLeavesNoActiveWorksheet) {
  auto chart = book->InsertChart(2);
  EXPECT_EQ(chart->Name(), "Chart1");
  chart->Activate();
  EXPECT_EQ(book->ActiveChart(), chart);
  EXPECT_EQ(app->ActiveSheet(), nullptr);
  EXPECT_EQ(app->ActiveCell(), nullptr);
  EXPECT_NE(ErrorOf([&] { app->ActiveWindow()->DisplayGridlines(false); }), 0);
  sheet->Activate();
  EXPECT_EQ(book->ActiveChart(), nullptr);
  EXPECT_EQ(app->ActiveSheet(), sheet);
}

TEST_F(ChartSheetTest, HidingCountsChartsAsVisibleSheets) {
  auto chart = book->InsertChart(2);
  chart->Activate();
  sheet->Visible(0);
  EXPECT_EQ(ErrorOf([&] { chart->Visible(2); }), vba::err::ApplicationDefined);
  EXPECT_EQ(ErrorOf([&] { chart->Visible(5); }), vba::err::ApplicationDefined);
  sheet->Visible(-1);
  chart->Visible(2);
  EXPECT_EQ(chart->Visible(), 2);
  EXPECT_EQ(app->ActiveSheet(), sheet);
  EXPECT_EQ(ErrorOf([&] { chart->Activate(); }), vba::err::ApplicationDefined);
}

TEST_F(ChartSheetTest, GridlinesAreKeptPerSheet) {
  auto window = app->ActiveWindow();
  EXPECT_TRUE(window->DisplayGridlines());
  window->DisplayGridlines(false);
  auto other = book->Sheets()->Add();
  EXPECT_TRUE(window->DisplayGridlines());
  sheet->Activate();
  EXPECT_FALSE(window->DisplayGridlines());
}

}  // namespace
