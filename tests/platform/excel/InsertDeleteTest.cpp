// Inserting and deleting whole rows and columns: what moves with them, and
// how formulas and names follow.

#include "platform/excel/DefinedNames.h"
#include "platform/excel/ExcelFixture.h"
#include "platform/excel/FormatConditions.h"
#include "platform/excel/Reference.h"
#include "support/ErrorOf.h"

namespace {

using excel::ColumnLetters;
using vba::Variant;

class InsertDeleteTest : public ExcelTest {
 protected:
  std::string FormulaOf(const std::string& a1) { return vba::CStr(R(a1)->Formula()); }
};

TEST_F(InsertDeleteTest, InsertedRowsMoveCellsFormatsSizesAndFormulas) {
  R("A4")->Value(4.0);
  R("A5")->Value(5.0);
  R("A5")->NumberFormat("0.00");
  R("A4")->NumberFormat("0%");
  R("5:5")->RowHeight(30.0);
  R("B1")->Formula("=A5+$A$5+SUM(A2:A10)+SUM(A5:A6)+SUM(A1:A4)+A4");
  R("C20")->Formula("=A20");  // below the insertion, moves itself

  R("5:7")->Insert();

  EXPECT_TRUE(SameVariant(R("A8")->Value(), Variant(5.0)));
  EXPECT_TRUE(R("A5")->Value().IsEmpty());
  EXPECT_EQ(vba::CStr(R("A8")->NumberFormat()), "0.00");
  EXPECT_EQ(vba::CStr(R("A5")->NumberFormat()), "0%");  // from the row above
  EXPECT_TRUE(SameVariant(R("8:8")->RowHeight(), Variant(30.0)));
  EXPECT_TRUE(SameVariant(R("5:5")->RowHeight(), Variant(12.75)));
  EXPECT_EQ(FormulaOf("B1"), "=A8+$A$8+SUM(A2:A13)+SUM(A8:A9)+SUM(A1:A4)+A4");
  EXPECT_EQ(FormulaOf("C23"), "=A23");
}

TEST_F(InsertDeleteTest, DeletedColumnsShiftLeftAndBreakReferencesToThem) {
  R("E1")->Value(7.0);
  R("E1")->ColumnWidth(20.0);
  R("A2")->Formula("=C1+D1+E1+SUM(B1:E1)+SUM(C1:D1)+Sheet1!E1");
  sheet->Parent()->Names()->Add("Rate", "=Sheet1!$E$1");
  sheet->Parent()->Names()->Add("Gone", "=Sheet1!$C$1:$D$1");

  R("C:D")->Delete(int32_t(excel::xlShiftToLeft));

  EXPECT_TRUE(SameVariant(R("C1")->Value(), Variant(7.0)));
  EXPECT_TRUE(SameVariant(R("C:C")->ColumnWidth(), Variant(20.0)));
  EXPECT_EQ(FormulaOf("A2"), "=#REF!+#REF!+C1+SUM(B1:C1)+SUM(#REF!)+Sheet1!C1");
  EXPECT_EQ(book->Names()->Item("Rate")->RefersTo(), "=Sheet1!$C$1");
  EXPECT_EQ(book->Names()->Item("Gone")->RefersTo(), "=Sheet1!#REF!");
}

TEST_F(InsertDeleteTest, OtherSheetsAndBooksFollowTheEditedSheet) {
  auto second = book->Worksheets()->Add();  // before Sheet1
  second->Range("A1")->Formula("=Sheet1!B5+B5");
  auto other = app->Workbooks()->Add();
  other->ActiveSheet()->Range("A1")->Formula("=[Book1]Sheet1!B5");

  R("2:2")->Insert();

  EXPECT_EQ(vba::CStr(second->Range("A1")->Formula()), "=Sheet1!B6+B5");
  EXPECT_EQ(vba::CStr(other->ActiveSheet()->Range("A1")->Formula()), "=[Book1]Sheet1!B6");
}

TEST_F(InsertDeleteTest, BordersMergesAndConditionsMoveWithTheirCells) {
  R("B3")->Borders(excel::xlEdgeBottom)->LineStyle(excel::xlContinuous);
  R("B6")->Borders(excel::xlEdgeLeft)->LineStyle(excel::xlContinuous);
  R("A6:B6")->Merge();
  R("C6")->FormatConditions()->Add(excel::xlCellValue, excel::xlEqual, "7");

  R("4:5")->Delete();

  EXPECT_TRUE(SameVariant(R("B3")->Borders(excel::xlEdgeBottom)->LineStyle(), Variant(excel::xlLineStyleNone)));
  EXPECT_TRUE(SameVariant(R("B4")->Borders(excel::xlEdgeLeft)->LineStyle(), Variant(excel::xlContinuous)));
  EXPECT_TRUE(SameVariant(R("A4:B4")->MergeCells(), Variant(true)));
  EXPECT_EQ(R("C4")->FormatConditions()->Count(), 1);
  EXPECT_EQ(R("C6")->FormatConditions()->Count(), 0);
}

TEST_F(InsertDeleteTest, RefusedEdits) {
  R("A1048576")->Value(1.0);
  EXPECT_EQ(ErrorOf([&] { R("3:3")->Insert(); }), 1004);  // would push A1048576 off
  EXPECT_TRUE(SameVariant(R("A1048576")->Value(), Variant(1.0)));
  EXPECT_EQ(ErrorOf([&] { R("B2:C3")->Insert(); }), 1004);
  EXPECT_EQ(ErrorOf([&] { R("B2:C3")->Delete(); }), 1004);
  sheet->Protect();
  EXPECT_NE(ErrorOf([&] { R("2:2")->Delete(); }), 0);
}

TEST_F(InsertDeleteTest, SeveralAreasAreEditedFromTheLastUp) {
  R("A2")->Value(2.0);
  R("A4")->Value(4.0);
  R("A6")->Value(6.0);
  R("2:2,4:4")->Delete();
  EXPECT_TRUE(SameVariant(R("A4")->Value(), Variant(6.0)));
  EXPECT_TRUE(R("A2")->Value().IsEmpty());
}

// Enough formulas that their texts are rewritten on several threads, just
// under and just over the sizes where the work is shared out: each formula
// gets the text its own references give, in its own cell, and calculates as
// before; deleting the lines again gives back the texts first written.
TEST_F(InsertDeleteTest, ManyFormulasEachGetTheirOwnText) {
  struct Case {
    int formulas;
    const char* lines;  // inserted, then deleted
    int rows, columns;  // how far the cells move
  } cases[] = {
      {8191, "2:3", 2, 0},
      {8192, "2:3", 2, 0},
      {8193, "2:2", 1, 0},
      {12289, "A:A", 0, 1},
  };
  // The formula first written in row r, with its references moved.
  auto text = [](int r, int rows, int columns) {
    const std::string a = ColumnLetters(1 + columns), b = ColumnLetters(2 + columns);
    const std::string at = std::to_string(r + rows), below = std::to_string(r + 1 + rows);
    return "=" + a + at + "+" + b + below + "*" + std::to_string(r) + "+SUM(" + a + at + ":" + b + at + ")+$" + a +
           "$1";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.formulas) + " formulas, " + c.lines);
    sheet->Cells()->Clear();
    R("A1:B" + std::to_string(c.formulas + 2))->Value(1.0);
    for (int r = 2; r <= c.formulas + 1; ++r) R("C" + std::to_string(r))->Formula(text(r, 0, 0));
    auto check = [&](int rows, int columns) {
      for (int r = 2; r <= c.formulas + 1; ++r) {
        const auto cell = R(ColumnLetters(3 + columns) + std::to_string(r + rows));
        ASSERT_EQ(vba::CStr(cell->Formula()), text(r, rows, columns)) << "row " << r;
        ASSERT_TRUE(SameVariant(cell->Value(), Variant(double(r + 4)))) << "row " << r;
      }
    };
    R(c.lines)->Insert();
    check(c.rows, c.columns);
    R(c.lines)->Delete();
    check(0, 0);
  }
}

}  // namespace
