// Indent levels and their interplay with the horizontal alignment, and the
// values the alignment properties accept.

#include "ExcelFixture.h"

namespace {

using namespace excel;
using vba::Variant;

class AlignmentTest : public ExcelTest {};

TEST_F(AlignmentTest, IndentLevelIsZeroToFifteenAndARefusalChangesNothing) {
  auto cell = R("A1");
  cell->IndentLevel(15);
  EXPECT_TRUE(SameVariant(cell->IndentLevel(), Variant(15)));
  for (int32_t bad : {16, -1, 250}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(ErrorOf([&] { cell->IndentLevel(bad); }), 1004);
    EXPECT_TRUE(SameVariant(cell->IndentLevel(), Variant(15)));
  }
  // From Excel 2007 on the limit is 250.
  app->SetVersion("12.0");
  cell->IndentLevel(250);
  EXPECT_TRUE(SameVariant(cell->IndentLevel(), Variant(250)));
  EXPECT_EQ(ErrorOf([&] { cell->IndentLevel(251); }), 1004);
}

TEST_F(AlignmentTest, AnIndentAppliesOnlyToLeftRightAndDistributed) {
  struct Case {
    int32_t alignment;
    int32_t afterIndent;  // the alignment once an indent is set
  } cases[] = {
      {xlGeneral, xlLeft}, {xlCenter, xlLeft},  {xlFill, xlLeft},          {xlJustify, xlLeft},
      {xlCenterAcrossSelection, xlLeft},        {xlLeft, xlLeft},          {xlRight, xlRight},
      {xlDistributed, xlDistributed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alignment);
    auto cell = R("B2");
    cell->IndentLevel(0);
    cell->HorizontalAlignment(c.alignment);
    cell->IndentLevel(2);
    EXPECT_TRUE(SameVariant(cell->HorizontalAlignment(), Variant(c.afterIndent)));
    EXPECT_TRUE(SameVariant(cell->IndentLevel(), Variant(2)));
    // An alignment that carries no indent resets it; the others keep it.
    cell->HorizontalAlignment(c.alignment);
    bool keeps = c.alignment == xlLeft || c.alignment == xlRight || c.alignment == xlDistributed;
    EXPECT_TRUE(SameVariant(cell->IndentLevel(), Variant(keeps ? 2 : 0)));
  }
  // Indent 0 leaves the alignment alone.
  R("C3")->HorizontalAlignment(xlCenter);
  R("C3")->IndentLevel(0);
  EXPECT_TRUE(SameVariant(R("C3")->HorizontalAlignment(), Variant(xlCenter)));
}

// Over a mixed block, the interplay works cell by cell.
TEST_F(AlignmentTest, IndentOverAMixedBlockMovesOnlyTheCellsThatNeedIt) {
  R("A1:A2")->HorizontalAlignment(xlRight);
  R("A3")->HorizontalAlignment(xlCenter);
  R("A1:A3")->IndentLevel(1);
  EXPECT_TRUE(SameVariant(R("A1:A2")->HorizontalAlignment(), Variant(xlRight)));
  EXPECT_TRUE(SameVariant(R("A3")->HorizontalAlignment(), Variant(xlLeft)));
  EXPECT_TRUE(SameVariant(R("A1:A3")->IndentLevel(), Variant(1)));
}

TEST_F(AlignmentTest, AlignmentAndOrientationValues) {
  auto cell = R("D4");
  EXPECT_EQ(ErrorOf([&] { cell->HorizontalAlignment(xlTop); }), 1004);
  EXPECT_EQ(ErrorOf([&] { cell->VerticalAlignment(xlLeft); }), 1004);
  cell->VerticalAlignment(xlCenter);
  EXPECT_TRUE(SameVariant(cell->VerticalAlignment(), Variant(xlCenter)));
  struct Case {
    int32_t set, read;
  } orientations[] = {{45, 45}, {-90, xlDownward}, {90, xlUpward}, {0, xlHorizontal}, {xlVertical, xlVertical}};
  for (const auto& o : orientations) {
    cell->Orientation(o.set);
    EXPECT_TRUE(SameVariant(cell->Orientation(), Variant(o.read))) << o.set;
  }
  EXPECT_EQ(ErrorOf([&] { cell->Orientation(91); }), 1004);
  EXPECT_TRUE(SameVariant(cell->Orientation(), Variant(xlVertical)));
}

}  // namespace
