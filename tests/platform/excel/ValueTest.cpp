// Cell values: what a write stores, how a block reads back, dates and
// texts entered as Excel takes them.

#include "ExcelFixture.h"
#include "platform/vba/DateTime.h"

namespace {

using vba::Variant;

class ValueTest : public ExcelTest {};

TEST_F(ValueTest, OneCellReadsItsValue) {
  struct Case {
    Variant written, read;
  } cases[] = {
      {Variant(), Variant()},
      {Variant(5), Variant(5.0)},  // numbers are kept as Double
      {Variant(int16_t(3)), Variant(3.0)},
      {Variant(2.5), Variant(2.5)},
      {Variant("text"), Variant("text")},
      {Variant(""), Variant()},  // an empty text empties the cell
      {Variant("12"), Variant(12.0)},  // a number text is entered as the number
      {Variant(" -1.5e2 "), Variant(-150.0)},
      {Variant("'12"), Variant("12")},  // unless it starts with an apostrophe
      {Variant("true"), Variant(true)},
      {Variant("1,000"), Variant(1000.0)},  // read as typed: separators, signs, %
      {Variant("1,00"), Variant("1,00")},
      {Variant("(12.5)"), Variant(-12.5)},
      {Variant("-$1,234.5"), Variant(-1234.5)},
      {Variant("50%"), Variant(0.5)},
      {Variant("#n/a"), Variant(vba::ErrorValue{vba::xlErr::NA})},
      {Variant("1e3x"), Variant("1e3x")},
      {Variant(false), Variant(false)},
      {Variant(vba::ErrorValue{vba::xlErr::Div0}), Variant(vba::ErrorValue{vba::xlErr::Div0})},
      {Variant::Null(), Variant()},
  };
  for (const auto& c : cases) {
    auto cell = R("B2");
    cell->Value(7);
    cell->Value(c.written);
    EXPECT_TRUE(SameVariant(cell->Value(), c.read));
  }
}

TEST_F(ValueTest, AScalarFillsEveryCellAndABlockReadsA1BasedArray) {
  R("A1:B3,D1")->Value("x");
  R("B2")->Value(2);
  Variant v = R("A1:B3")->Value();
  ASSERT_TRUE(v.IsArray());
  const auto& a = v.AsArray();
  EXPECT_EQ(a.Dimensions(), 2);
  EXPECT_EQ(a.LBound(1), 1);
  EXPECT_EQ(a.UBound(1), 3);
  EXPECT_EQ(a.UBound(2), 2);
  EXPECT_TRUE(SameVariant(a(1, 1), Variant("x")));
  EXPECT_TRUE(SameVariant(a(2, 2), Variant(2.0)));
  EXPECT_TRUE(SameVariant(R("D1")->Value(), Variant("x")));
  EXPECT_TRUE(R("C1:C2")->Value().AsArray()(1, 1).IsEmpty());
  R("A1:B3")->ClearContents();
  EXPECT_TRUE(R("A2")->Value().IsEmpty());
  EXPECT_EQ(sheet->Store().FilledCount(), 1u);
}

TEST_F(ValueTest, AnArrayFillsFromTheTopLeftAndCellsBeyondItGetNA) {
  vba::Array values(1, 2, 1, 2);
  values(1, 1) = 1;
  values(1, 2) = "b";
  values(2, 1) = true;
  values(2, 2) = 4.5;
  R("A1:C2")->Value(Variant(values));
  EXPECT_TRUE(SameVariant(R("A1")->Value(), Variant(1.0)));
  EXPECT_TRUE(SameVariant(R("B1")->Value(), Variant("b")));
  EXPECT_TRUE(SameVariant(R("A2")->Value(), Variant(true)));
  EXPECT_TRUE(SameVariant(R("B2")->Value(), Variant(4.5)));
  EXPECT_TRUE(SameVariant(R("C1")->Value(), Variant(vba::ErrorValue{vba::xlErr::NA})));
  vba::Array row(0, 2);
  row(0) = 7;
  row(1) = 8;
  row(2) = 9;
  R("E1:G2")->Value(Variant(row));  // a row array fills every row alike
  EXPECT_TRUE(SameVariant(R("G2")->Value(), Variant(9.0)));
}

TEST_F(ValueTest, ADateGetsTheShortDateFormatWhereTheFormatShowsNoDate) {
  R("A2")->NumberFormat("0.00");
  R("A3")->NumberFormat("d-mmm-yy");
  R("A1:A3")->Value(vba::DateSerial(2024, 3, 5));
  EXPECT_TRUE(SameVariant(R("A1:A2")->NumberFormat(), Variant("m/d/yyyy")));
  EXPECT_TRUE(SameVariant(R("A3")->NumberFormat(), Variant("d-mmm-yy")));
  EXPECT_TRUE(R("A1")->Value().IsDate());
  // A number leaves the format alone.
  R("B1")->Value(5);
  EXPECT_TRUE(SameVariant(R("B1")->NumberFormat(), Variant("General")));
}

TEST_F(ValueTest, MergingKeepsTheTopLeftValue) {
  R("A1")->Value("first");
  R("B2")->Value("lost");
  R("A1:B2")->Merge();
  EXPECT_TRUE(SameVariant(R("A1:B2")->MergeCells(), Variant(true)));
  EXPECT_TRUE(R("B2")->Value().IsEmpty());
  EXPECT_EQ(R("B2")->MergeArea()->Address(), "$A$1:$B$2");
  // A merge that touches a merged area takes it in.
  R("B2:C3")->Merge();
  EXPECT_EQ(R("A1")->MergeArea()->Address(), "$A$1:$C$3");
  R("A1:C3")->Merge(true);  // row by row
  EXPECT_EQ(R("B2")->MergeArea()->Address(), "$A$2:$C$2");
  R("A2")->UnMerge();
  EXPECT_TRUE(R("A1:C3")->MergeCells().IsNull());
  EXPECT_TRUE(SameVariant(R("A2:C2")->MergeCells(), Variant(false)));
}

}  // namespace
