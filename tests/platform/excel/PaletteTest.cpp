// The workbook palette: colour indexes read the nearest entry, lowest index
// on a tie; automatic font and no fill read as Excel reads them.

#include "ExcelFixture.h"

namespace {

using excel::RGB;
using vba::Variant;

class PaletteTest : public ExcelTest {};

TEST_F(PaletteTest, NearestEntryWithTheLowestIndexOnATie) {
  struct Case {
    int32_t rgb;
    int32_t index;
  } cases[] = {
      {RGB(228, 234, 244), 20},  // ties with 34 (the same colour)
      {RGB(10, 20, 50), 56},
      {RGB(255, 0, 0), 3},
      {RGB(0, 0, 128), 11},      // also at 25
      {RGB(255, 255, 0), 6},     // also at 27
      {RGB(250, 250, 250), 2},
      {RGB(1, 1, 1), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rgb);
    auto cell = R("A1");
    cell->Font()->Color(c.rgb);
    EXPECT_TRUE(SameVariant(cell->Font()->ColorIndex(), Variant(c.index)));
    EXPECT_TRUE(SameVariant(cell->Font()->Color(), Variant(c.rgb)));  // the RGB itself is kept
    cell->Interior()->Color(c.rgb);
    EXPECT_TRUE(SameVariant(cell->Interior()->ColorIndex(), Variant(c.index)));
  }
}

TEST_F(PaletteTest, AColorIndexSetsThePaletteColour) {
  R("A1")->Font()->ColorIndex(5);
  EXPECT_TRUE(SameVariant(R("A1")->Font()->Color(), Variant(RGB(0, 0, 255))));
  R("A1")->Interior()->ColorIndex(36);
  EXPECT_TRUE(SameVariant(R("A1")->Interior()->Color(), Variant(RGB(255, 255, 153))));
  EXPECT_TRUE(SameVariant(R("A1")->Interior()->Pattern(), Variant(excel::xlPatternSolid)));
}

TEST_F(PaletteTest, AutomaticFontAndNoFill) {
  auto cell = R("B2");
  EXPECT_TRUE(SameVariant(cell->Font()->ColorIndex(), Variant(excel::xlColorIndexAutomatic)));
  EXPECT_TRUE(SameVariant(cell->Font()->Color(), Variant(0)));
  EXPECT_TRUE(SameVariant(cell->Interior()->ColorIndex(), Variant(excel::xlColorIndexNone)));
  EXPECT_TRUE(SameVariant(cell->Interior()->Color(), Variant(16777215)));
  EXPECT_TRUE(SameVariant(cell->Interior()->Pattern(), Variant(excel::xlPatternNone)));
  // Filled white is a fill; removing it gives no fill again.
  cell->Interior()->Color(16777215);
  EXPECT_TRUE(SameVariant(cell->Interior()->ColorIndex(), Variant(2)));
  cell->Interior()->ColorIndex(excel::xlColorIndexNone);
  EXPECT_TRUE(SameVariant(cell->Interior()->ColorIndex(), Variant(excel::xlColorIndexNone)));
  // A black font is not the automatic one, though both read Color 0.
  cell->Font()->Color(0);
  EXPECT_TRUE(SameVariant(cell->Font()->ColorIndex(), Variant(1)));
  cell->Font()->ColorIndex(excel::xlColorIndexAutomatic);
  EXPECT_TRUE(SameVariant(cell->Font()->ColorIndex(), Variant(excel::xlColorIndexAutomatic)));
}

TEST_F(PaletteTest, ColorsHoldsTheDefaultPaletteAndRefusesOtherIndexes) {
  EXPECT_EQ(book->Colors(1), 0);
  EXPECT_EQ(book->Colors(3), RGB(255, 0, 0));
  EXPECT_EQ(book->Colors(20), RGB(204, 255, 255));
  EXPECT_EQ(book->Colors(56), RGB(51, 51, 51));
  for (int32_t bad : {excel::xlColorIndexAutomatic, excel::xlColorIndexNone, 0, 57}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(ErrorOf([&] { book->Colors(bad); }), 1004);
    EXPECT_EQ(ErrorOf([&] { book->Colors(bad, 0); }), 1004);
  }
  for (int32_t bad : {0, 57, -1}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(ErrorOf([&] { R("A1")->Font()->ColorIndex(bad); }), 1004);
    EXPECT_EQ(ErrorOf([&] { R("A1")->Interior()->ColorIndex(bad); }), 1004);
  }
  EXPECT_EQ(ErrorOf([&] { R("A1")->Font()->Color(-5); }), 1004);
}

// ColorIndex follows the workbook's own palette, also after it changes.
TEST_F(PaletteTest, ThePaletteIsTheWorkbooks) {
  R("A1")->Font()->Color(RGB(10, 20, 50));
  book->Colors(56, RGB(10, 20, 50));
  EXPECT_TRUE(SameVariant(R("A1")->Font()->ColorIndex(), Variant(56)));
  book->Colors(7, RGB(10, 20, 50));
  EXPECT_TRUE(SameVariant(R("A1")->Font()->ColorIndex(), Variant(7)));
  auto other = app->Workbooks()->Add()->Sheets()->Item(1);
  other->Range("A1")->Font()->ColorIndex(7);
  EXPECT_TRUE(SameVariant(other->Range("A1")->Font()->Color(), Variant(RGB(255, 0, 255))));
  book->ResetColors();
  EXPECT_TRUE(SameVariant(R("A1")->Font()->ColorIndex(), Variant(56)));
}

}  // namespace
