// Border lines: the edges of a block, inside lines, lines shared by
// neighbours, cleared and double lines, and the Borders collection.

#include "ExcelFixture.h"

namespace {

using namespace excel;
using vba::Variant;

class BordersTest : public ExcelTest {
 protected:
  Variant Style(const char* range, int32_t index) { return R(range)->Borders(index)->LineStyle(); }
};

TEST_F(BordersTest, AnEdgeOfABlockIsTheCellsAlongThatEdge) {
  R("B2:D4")->Borders(xlEdgeTop)->LineStyle(xlContinuous);
  R("B2:D4")->Borders(xlEdgeRight)->LineStyle(xlDash);
  EXPECT_TRUE(SameVariant(Style("B2", xlEdgeTop), Variant(xlContinuous)));
  EXPECT_TRUE(SameVariant(Style("D2", xlEdgeTop), Variant(xlContinuous)));
  EXPECT_TRUE(SameVariant(Style("C3", xlEdgeTop), Variant(xlLineStyleNone)));  // inside: untouched
  EXPECT_TRUE(SameVariant(Style("D3", xlEdgeRight), Variant(xlDash)));
  EXPECT_TRUE(SameVariant(Style("C3", xlEdgeRight), Variant(xlLineStyleNone)));
  EXPECT_TRUE(SameVariant(Style("B2:D4", xlEdgeTop), Variant(xlContinuous)));
  EXPECT_TRUE(SameVariant(Style("B2:D4", xlEdgeBottom), Variant(xlLineStyleNone)));
  // An edge that is not the same all along reads Null.
  R("C4")->Borders(xlEdgeBottom)->LineStyle(xlDot);
  EXPECT_TRUE(Style("B2:D4", xlEdgeBottom).IsNull());
}

TEST_F(BordersTest, InsideLinesAreBetweenTheCellsOnly) {
  R("B2:D4")->Borders(xlInsideVertical)->LineStyle(xlContinuous);
  R("B2:D4")->Borders(xlInsideHorizontal)->Weight(xlMedium);
  EXPECT_TRUE(SameVariant(Style("B2", xlEdgeLeft), Variant(xlLineStyleNone)));
  EXPECT_TRUE(SameVariant(Style("B2", xlEdgeRight), Variant(xlContinuous)));
  EXPECT_TRUE(SameVariant(Style("D3", xlEdgeRight), Variant(xlLineStyleNone)));
  EXPECT_TRUE(SameVariant(R("C3")->Borders(xlEdgeTop)->Weight(), Variant(xlMedium)));
  EXPECT_TRUE(SameVariant(Style("C2", xlEdgeTop), Variant(xlLineStyleNone)));
  EXPECT_TRUE(SameVariant(Style("C4", xlEdgeBottom), Variant(xlLineStyleNone)));
  EXPECT_TRUE(SameVariant(Style("B2:D4", xlInsideVertical), Variant(xlContinuous)));
}

TEST_F(BordersTest, InsideLinesOfOneColumnOrOneRowAreRefused) {
  EXPECT_EQ(ErrorOf([&] { R("B2:B9")->Borders(xlInsideVertical)->LineStyle(xlContinuous); }), 1004);
  EXPECT_EQ(ErrorOf([&] { R("B2:H2")->Borders(xlInsideHorizontal)->Weight(xlThin); }), 1004);
  EXPECT_EQ(ErrorOf([&] { R("B2:B9")->Borders(xlInsideHorizontal)->LineStyle(xlContinuous); }), 0);
  EXPECT_EQ(ErrorOf([&] { R("A1")->Borders(4); }), 1004);
  EXPECT_EQ(ErrorOf([&] { R("A1")->Borders(13); }), 1004);
}

TEST_F(BordersTest, NeighboursShareAnEdgeAndTheLastWriteWins) {
  R("A1")->Borders(xlEdgeBottom)->LineStyle(xlContinuous);
  EXPECT_TRUE(SameVariant(Style("A2", xlEdgeTop), Variant(xlContinuous)));
  R("A2")->Borders(xlEdgeTop)->LineStyle(xlDouble);
  EXPECT_TRUE(SameVariant(Style("A1", xlEdgeBottom), Variant(xlDouble)));
  R("B1")->Borders(xlEdgeLeft)->Color(RGB(255, 0, 0));
  EXPECT_TRUE(SameVariant(R("A1")->Borders(xlEdgeRight)->Color(), Variant(RGB(255, 0, 0))));
  EXPECT_TRUE(SameVariant(R("A1")->Borders(xlEdgeRight)->ColorIndex(), Variant(3)));
  // Diagonals belong to their own cell.
  R("A1")->Borders(xlDiagonalDown)->LineStyle(xlContinuous);
  EXPECT_TRUE(SameVariant(Style("B1", xlDiagonalDown), Variant(xlLineStyleNone)));
  EXPECT_TRUE(SameVariant(Style("A1", xlDiagonalUp), Variant(xlLineStyleNone)));
}

TEST_F(BordersTest, ClearedDoubleAndDrawnLinesReadBackAsExcelReports) {
  auto top = R("C3")->Borders(xlEdgeTop);
  auto readBack = [&] {
    return std::vector<Variant>{top->LineStyle(), top->Weight(), top->ColorIndex(), top->Color()};
  };
  auto expect = [&](std::vector<Variant> wanted) {
    auto got = readBack();
    for (size_t i = 0; i < wanted.size(); ++i) EXPECT_TRUE(SameVariant(got[i], wanted[i])) << "property " << i;
  };
  expect({Variant(xlLineStyleNone), Variant(xlThin), Variant(xlColorIndexNone), Variant(0)});
  top->LineStyle(xlContinuous);
  expect({Variant(xlContinuous), Variant(xlThin), Variant(xlColorIndexAutomatic), Variant(0)});
  top->Weight(xlHairline);
  top->ColorIndex(5);
  expect({Variant(xlContinuous), Variant(xlHairline), Variant(5), Variant(RGB(0, 0, 255))});
  top->LineStyle(xlDouble);
  expect({Variant(xlDouble), Variant(xlThick), Variant(5), Variant(RGB(0, 0, 255))});
  top->LineStyle(xlLineStyleNone);
  expect({Variant(xlLineStyleNone), Variant(xlThin), Variant(xlColorIndexNone), Variant(0)});
  // A weight set where there is no line draws a continuous one.
  top->Weight(xlMedium);
  expect({Variant(xlContinuous), Variant(xlMedium), Variant(xlColorIndexAutomatic), Variant(0)});
  // A dashed thin line keeps its style when only the weight changes.
  top->LineStyle(xlDash);
  top->Weight(xlHairline);
  expect({Variant(xlDash), Variant(xlHairline), Variant(xlColorIndexAutomatic), Variant(0)});
  EXPECT_EQ(ErrorOf([&] { top->LineStyle(3); }), 1004);
  EXPECT_EQ(ErrorOf([&] { top->Weight(3); }), 1004);
  EXPECT_EQ(ErrorOf([&] { top->ColorIndex(0); }), 1004);
  expect({Variant(xlDash), Variant(xlHairline), Variant(xlColorIndexAutomatic), Variant(0)});
}

TEST_F(BordersTest, TheCollectionDrawsAroundAndBetweenAllCells) {
  R("B2:C3")->Borders()->LineStyle(xlContinuous);
  for (const char* cell : {"B2", "C2", "B3", "C3"})
    for (int32_t index : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight}) {
      SCOPED_TRACE(std::string(cell) + " " + std::to_string(index));
      EXPECT_TRUE(SameVariant(Style(cell, index), Variant(xlContinuous)));
    }
  EXPECT_TRUE(SameVariant(Style("B2", xlDiagonalDown), Variant(xlLineStyleNone)));
  EXPECT_TRUE(SameVariant(R("B2:C3")->Borders()->LineStyle(), Variant(xlContinuous)));
  // One line differing: LineStyle and ColorIndex read Null, Color reads 0.
  R("C3")->Borders(xlEdgeRight)->Color(RGB(255, 0, 0));
  EXPECT_TRUE(R("B2:C3")->Borders()->ColorIndex().IsNull());
  EXPECT_TRUE(SameVariant(R("B2:C3")->Borders()->Color(), Variant(0)));
  R("C3")->Borders(xlEdgeRight)->LineStyle(xlLineStyleNone);
  EXPECT_TRUE(R("B2:C3")->Borders()->LineStyle().IsNull());
  EXPECT_TRUE(SameVariant(R("B2")->Borders()->LineStyle(), Variant(xlContinuous)));
}

TEST_F(BordersTest, WholeColumnAndWholeSheetLinesStayFewBlocks) {
  sheet->Cells()->Borders()->LineStyle(xlContinuous);
  R("D:D")->Borders(xlEdgeLeft)->Weight(xlThick);
  EXPECT_TRUE(SameVariant(R("D1048576")->Borders(xlEdgeLeft)->Weight(), Variant(xlThick)));
  EXPECT_TRUE(SameVariant(R("C77")->Borders(xlEdgeRight)->Weight(), Variant(xlThick)));
  EXPECT_TRUE(SameVariant(R("E77")->Borders(xlEdgeLeft)->Weight(), Variant(xlThin)));
  EXPECT_TRUE(SameVariant(R("XFD1048576")->Borders(xlEdgeBottom)->LineStyle(), Variant(xlContinuous)));
  auto stats = sheet->Store().Statistics();
  EXPECT_LE(stats.edgeSpans, 6u);
  EXPECT_LE(stats.edgeRuns, 6u);
}

}  // namespace
