// Snapshots of blocks of a sheet: everything a command can change in them
// comes back, nothing outside them moves, and a whole column stays cheap.

#include "ExcelFixture.h"
#include "platform/excel/FormatConditions.h"
#include "platform/excel/Snapshot.h"

namespace {

using namespace excel;
using vba::Variant;

class SnapshotTest : public ExcelTest {
 protected:
  // The things a cycle command changes, read back as text for comparison.
  std::string Look(const std::string& text) const {
    auto r = R(text);
    std::string out;
    auto add = [&](const char* what, const Variant& v) {
      out += what;
      out += '=';
      out += v.IsNull() ? "Null" : v.IsEmpty() ? "Empty" : vba::CStr(v);
      out += ' ';
    };
    add("nf", r->NumberFormat());
    add("bold", r->Font()->Bold());
    add("color", r->Font()->Color());
    add("fill", r->Interior()->ColorIndex());
    add("top", r->Borders(xlEdgeTop)->LineStyle());
    add("bottom", r->Borders(xlEdgeBottom)->LineStyle());
    add("merged", r->MergeCells());
    add("height", r->RowHeight());
    add("width", r->ColumnWidth());
    add("conditions", r->FormatConditions()->Count());
    for (auto cell : *r) add("v", cell->Value());
    return out;
  }
};

TEST_F(SnapshotTest, RestoreBringsBackEverythingTheBlockHeld) {
  auto block = R("B2:C3");
  R("B2")->Value(5);
  R("C3")->Value("text");
  R("B2:C2")->NumberFormat("0.0%");
  R("B3")->Font()->Bold(true);
  R("B2:C3")->Borders(xlEdgeTop)->LineStyle(xlContinuous);
  R("B2:C2")->RowHeight(20);
  R("B2:C3")->FormatConditions()->Add(xlCellValue, xlGreater, "1");
  const std::string before = Look("B2:C3");
  const std::string outside = Look("A1:D1") + Look("A4:D4") + Look("D2:D3");

  auto snap = sheet->TakeSnapshot(block->Rects());
  // A command changes all of it.
  block->Value(Variant());
  R("B2:C3")->NumberFormat("#,##0");
  block->Font()->Bold(false);
  block->Font()->Color(255);
  block->Interior()->ColorIndex(6);
  block->Borders()->LineStyle(xlContinuous);
  block->Merge();
  block->RowHeight(30);
  block->ColumnWidth(3);
  block->FormatConditions()->Delete();
  block->FormatConditions()->Add(xlCellValue, xlLess, "0");
  ASSERT_NE(Look("B2:C3"), before);

  sheet->RestoreSnapshot(snap);
  EXPECT_EQ(Look("B2:C3"), before);
  EXPECT_EQ(Look("A1:D1") + Look("A4:D4") + Look("D2:D3"), outside);
  EXPECT_EQ(R("B2:C3")->FormatConditions()->Item(1)->Formula1(), "=1");
}

TEST_F(SnapshotTest, AnUndoAndRedoPairRoundTrips) {
  auto block = R("A1:A3");
  auto before = sheet->TakeSnapshot(block->Rects());
  block->Value(1);
  block->FormatConditions()->Add(xlCellValue, xlGreater, "1")->Font()->Color(255);
  block->NumberFormat("0.00");
  auto after = sheet->TakeSnapshot(block->Rects());
  const std::string done = Look("A1:A3");
  sheet->RestoreSnapshot(before);
  EXPECT_EQ(block->FormatConditions()->Count(), 0);
  EXPECT_TRUE(R("A2")->Value().IsEmpty());
  sheet->RestoreSnapshot(after);
  EXPECT_EQ(Look("A1:A3"), done);
  EXPECT_TRUE(SameVariant(block->FormatConditions()->Item(1)->Font()->Color(), Variant(255)));
}

TEST_F(SnapshotTest, FormatsReachingOutsideTheBlockComeBackWhole) {
  // A conditional format over A1:A10 loses A4:A5 and comes back as one format.
  R("A1:A10")->FormatConditions()->Add(xlCellValue, xlEqual, "1");
  R("C1:D2")->Merge();
  auto snap = sheet->TakeSnapshot(R("A4:A5")->Rects());
  auto merges = sheet->TakeSnapshot(R("D2")->Rects());
  R("A4:A5")->FormatConditions()->Delete();
  R("D2")->UnMerge();
  sheet->RestoreSnapshot(snap);
  sheet->RestoreSnapshot(merges);
  ASSERT_EQ(R("A1:A10")->FormatConditions()->Count(), 1);
  EXPECT_EQ(R("A5")->FormatConditions()->Count(), 1);
  EXPECT_EQ(R("C1")->MergeArea()->Address(), "$C$1:$D$2");
  // A format deleted as a whole is revived in its place among the others.
  R("B1")->FormatConditions()->Add(xlCellValue, xlEqual, "2");
  auto whole = sheet->TakeSnapshot(R("A1:B10")->Rects());
  R("A1")->FormatConditions()->Item(1)->Delete();
  sheet->RestoreSnapshot(whole);
  EXPECT_EQ(R("A1:B1")->FormatConditions()->Item(1)->Formula1(), "=1");
  EXPECT_EQ(R("A1:B1")->FormatConditions()->Item(2)->Formula1(), "=2");
}

TEST_F(SnapshotTest, AWholeColumnCostsRunsNotCells) {
  R("B:B")->NumberFormat("0.00");
  R("B7")->Font()->Bold(true);
  R("B3")->Value(3);
  auto snap = sheet->TakeSnapshot(R("B:B")->Rects());
  R("B:B")->NumberFormat("General");
  R("B:B")->Font()->Bold(true);
  R("B1:B100")->Value(1);
  sheet->RestoreSnapshot(snap);
  EXPECT_TRUE(SameVariant(R("B:B")->NumberFormat(), Variant("0.00")));
  EXPECT_TRUE(R("B:B")->Font()->Bold().IsNull());
  EXPECT_TRUE(SameVariant(R("B7")->Font()->Bold(), Variant(true)));
  EXPECT_TRUE(SameVariant(R("B3")->Value(), Variant(3.0)));
  EXPECT_TRUE(SameVariant(R("A:A")->NumberFormat(), Variant("General")));
  auto stats = sheet->Store().Statistics();
  EXPECT_LT(stats.formatRuns, 16u);
}

TEST_F(SnapshotTest, ASnapshotBelongsToItsSheet) {
  auto snap = sheet->TakeSnapshot(R("A1")->Rects());
  auto other = book->Sheets()->Add();
  EXPECT_EQ(ErrorOf([&] { other->RestoreSnapshot(snap); }), 1004);
  // An empty snapshot (a failed take) restores nothing.
  vba::faults::ReturnNothing("Worksheet", "TakeSnapshot", 1);
  auto nothing = sheet->TakeSnapshot(R("A1")->Rects());
  EXPECT_TRUE(nothing.Empty());
  R("A1")->Value(1);
  sheet->RestoreSnapshot(nothing);
  EXPECT_TRUE(SameVariant(R("A1")->Value(), Variant(1.0)));
}

}  // namespace
