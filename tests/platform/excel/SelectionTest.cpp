// What is active and selected: the selection follows the active sheet,
// Select refuses an inactive sheet, and a non-range object can be selected.

#include "ExcelFixture.h"
#include "platform/excel/Window.h"

namespace {

class Chart : public vba::Object {
 public:
  std::string TypeName() const override { return "ChartObject"; }
};

class SelectionTest : public ExcelTest {};

TEST_F(SelectionTest, ANewSheetHasA1SelectedAndActive) {
  auto selection = std::dynamic_pointer_cast<excel::Range>(app->Selection());
  ASSERT_TRUE(selection);
  EXPECT_EQ(selection->Address(), "$A$1");
  EXPECT_EQ(app->ActiveCell()->Address(), "$A$1");
  EXPECT_EQ(app->ActiveSheet(), sheet);
  EXPECT_EQ(app->ActiveWorkbook(), book);
  EXPECT_EQ(app->ActiveWindow()->Caption(), "Book1");
}

TEST_F(SelectionTest, SelectAndActivate) {
  R("B2:C5")->Select();
  EXPECT_EQ(std::dynamic_pointer_cast<excel::Range>(app->Selection())->Address(), "$B$2:$C$5");
  EXPECT_EQ(app->ActiveCell()->Address(), "$B$2");
  R("C4")->Activate();  // inside the selection: only the active cell moves
  EXPECT_EQ(std::dynamic_pointer_cast<excel::Range>(app->Selection())->Address(), "$B$2:$C$5");
  EXPECT_EQ(app->ActiveCell()->Address(), "$C$4");
  R("F9")->Activate();  // outside: it is selected
  EXPECT_EQ(std::dynamic_pointer_cast<excel::Range>(app->Selection())->Address(), "$F$9");
}

TEST_F(SelectionTest, SelectOnAnInactiveSheetFails) {
  auto other = book->Sheets()->Add();
  EXPECT_EQ(app->ActiveSheet(), other);
  EXPECT_EQ(ErrorOf([&] { R("A1")->Select(); }), 1004);
  EXPECT_EQ(ErrorOf([&] { R("A1")->Activate(); }), 1004);
  sheet->Activate();
  EXPECT_EQ(ErrorOf([&] { R("A1")->Select(); }), 0);
  // A sheet of a workbook that is not active is not active either.
  auto second = app->Workbooks()->Add();
  EXPECT_EQ(app->ActiveWorkbook(), second);
  EXPECT_EQ(ErrorOf([&] { R("A1")->Select(); }), 1004);
  book->Activate();
  EXPECT_EQ(ErrorOf([&] { R("A1")->Select(); }), 0);
}

TEST_F(SelectionTest, EachSheetKeepsItsOwnSelection) {
  R("D4")->Select();
  auto other = book->Sheets()->Add();
  EXPECT_EQ(std::dynamic_pointer_cast<excel::Range>(app->Selection())->Address(), "$A$1");
  sheet->Activate();
  EXPECT_EQ(std::dynamic_pointer_cast<excel::Range>(app->Selection())->Address(), "$D$4");
}

TEST_F(SelectionTest, ANonRangeSelectionAndNoWorkbook) {
  auto chart = std::make_shared<Chart>();
  app->SetSelection(chart);
  EXPECT_EQ(app->Selection(), chart);
  EXPECT_EQ(app->ActiveWindow()->Selection(), chart);
  EXPECT_EQ(app->ActiveCell()->Address(), "$A$1");
  app->SetSelection(nullptr);
  EXPECT_EQ(app->Selection(), nullptr);
  R("B2")->Select();
  EXPECT_TRUE(std::dynamic_pointer_cast<excel::Range>(app->Selection()));
  book->Close();
  EXPECT_EQ(app->ActiveWorkbook(), nullptr);
  EXPECT_EQ(app->ActiveSheet(), nullptr);
  EXPECT_EQ(app->ActiveCell(), nullptr);
  EXPECT_EQ(app->Selection(), nullptr);
  EXPECT_EQ(app->ActiveWindow(), nullptr);
}

TEST_F(SelectionTest, HiddenSheetsAndTheLastVisibleOne) {
  auto other = book->Sheets()->Add();
  other->Visible(excel::xlSheetHidden);
  EXPECT_EQ(app->ActiveSheet(), sheet);  // the next visible sheet took over
  EXPECT_EQ(ErrorOf([&] { other->Activate(); }), 1004);
  EXPECT_EQ(ErrorOf([&] { sheet->Visible(excel::xlSheetVeryHidden); }), 1004);
  EXPECT_EQ(sheet->Visible(), excel::xlSheetVisible);
  other->Visible(true);
  EXPECT_EQ(other->Visible(), excel::xlSheetVisible);
}

}  // namespace
