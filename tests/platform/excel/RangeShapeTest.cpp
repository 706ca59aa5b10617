// Which cells a range reaches: Cells, Item, Count, Rows, Columns, Offset,
// Resize, Intersect, Union and iteration, as Excel numbers them.

#include "ExcelFixture.h"
#include "platform/excel/Areas.h"

namespace {

class RangeShapeTest : public ExcelTest {};

TEST_F(RangeShapeTest, CellsByOneIndexRunsAcrossThenDownInTheFirstAreaAndPastIt) {
  auto r = R("B2:D4,F6:G7");
  struct Case {
    int32_t i;
    const char* address;
  } cases[] = {
      {1, "$B$2"}, {3, "$D$2"}, {4, "$B$3"}, {9, "$D$4"},
      {10, "$B$5"},  // past the first area: as if it went on downward
      {13, "$B$6"},  // not F6, the second area's first cell
      {0, "$D$1"},   // one before the first cell
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.i);
    EXPECT_EQ(r->Cells(c.i)->Address(), c.address);
  }
  EXPECT_EQ(r->Cells(1, 1)->Address(), "$B$2");
  EXPECT_EQ(r->Cells(5, 7)->Address(), "$H$6");  // may leave the range
  EXPECT_EQ(r->Cells(2, "C")->Address(), "$D$3");
  EXPECT_EQ(ErrorOf([&] { R("A1")->Cells(0, 1); }), 1004);
  EXPECT_EQ(ErrorOf([&] { R("A1")->Cells(-1); }), 1004);
  EXPECT_EQ(ErrorOf([&] { sheet->Cells(1048577, 1); }), 1004);
  EXPECT_EQ(sheet->Cells(1048576, 16384)->Address(), "$XFD$1048576");
}

TEST_F(RangeShapeTest, CountTotalsEveryAreaRowsAndColumnsOnlyTheFirst) {
  auto r = R("A1:B2,C3:D4");
  EXPECT_EQ(r->Count(), 8);
  EXPECT_EQ(R("A1:B2,A1")->Count(), 5);  // an overlap counts once per area
  EXPECT_EQ(r->Rows()->Count(), 2);
  EXPECT_EQ(r->Columns()->Count(), 2);
  EXPECT_EQ(R("A1:B2")->Rows(5)->Address(), "$A$5:$B$5");
  EXPECT_EQ(R("A1:B2")->Columns(2)->Address(), "$B$1:$B$2");
  EXPECT_EQ(R("A1:C3")->Rows(2)->Count(), 1);
  EXPECT_EQ(R("A1:C3")->Rows(2)->Cells()->Count(), 3);
  EXPECT_EQ(R("B2:C3")->EntireRow()->Address(), "$2:$3");
  EXPECT_EQ(R("B2:C3")->EntireColumn()->Address(), "$B:$C");
  EXPECT_EQ(R("A:A")->Count(), 1048576);
  EXPECT_EQ(ErrorOf([&] { sheet->Cells()->Count(); }), vba::err::Overflow);
  EXPECT_EQ(sheet->Cells()->CountLarge(), int64_t(1048576) * 16384);
  EXPECT_EQ(r->Areas()->Count(), 2);
  EXPECT_EQ(r->Areas()->Item(2)->Address(), "$C$3:$D$4");
  EXPECT_EQ(r->Row(), 1);
  EXPECT_EQ(R("C3:D4,A1")->Column(), 3);
}

TEST_F(RangeShapeTest, OffsetAndResizeStayOnTheSheet) {
  EXPECT_EQ(R("B2:C3,E5")->Offset(1, 2)->Address(), "$D$3:$E$4,$G$6");
  EXPECT_EQ(R("B2")->Offset(-1, -1)->Address(), "$A$1");
  EXPECT_EQ(ErrorOf([&] { R("B2")->Offset(-2, 0); }), 1004);
  EXPECT_EQ(ErrorOf([&] { R("XFD1")->Offset(0, 1); }), 1004);
  EXPECT_EQ(R("B2:C3,E5")->Resize(3)->Address(), "$B$2:$C$4");  // first area, columns kept
  EXPECT_EQ(R("B2")->Resize(vba::Variant(), 3)->Address(), "$B$2:$D$2");
  EXPECT_EQ(ErrorOf([&] { R("B2")->Resize(0); }), 1004);
  EXPECT_EQ(ErrorOf([&] { R("A1048576")->Resize(2); }), 1004);
}

TEST_F(RangeShapeTest, IntersectAndUnion) {
  EXPECT_EQ(app->Intersect({R("A1:C3"), R("B2:D4")})->Address(), "$B$2:$C$3");
  EXPECT_EQ(app->Intersect({R("A1:C3,E1:F9"), R("B2:F2")})->Address(), "$B$2:$C$2,$E$2:$F$2");
  EXPECT_EQ(app->Intersect({R("A1"), R("B2")}), nullptr);
  auto other = book->Sheets()->Add();
  EXPECT_EQ(ErrorOf([&] { app->Intersect({R("A1"), other->Range("A1")}); }), 1004);
  EXPECT_EQ(app->Union({R("A1"), R("A2")})->Address(), "$A$1:$A$2");
  EXPECT_EQ(app->Union({R("A1"), R("C3"), R("C4")})->Address(), "$A$1,$C$3:$C$4");
  EXPECT_EQ(app->Union({R("B1"), R("A1")})->Address(), "$A$1:$B$1");
  EXPECT_EQ(app->Union({R("A1:B2"), R("D4")})->Address(), "$A$1:$B$2,$D$4");
  EXPECT_EQ(ErrorOf([&] { app->Union({R("A1"), other->Range("A1")}); }), 1004);
}

TEST_F(RangeShapeTest, IterationGoesAreaByAreaRowByRow) {
  std::vector<std::string> seen;
  auto r = R("B2:C3,E5");
  for (const auto& cell : *r) seen.push_back(cell->Address(false, false));
  EXPECT_EQ(seen, (std::vector<std::string>{"B2", "C2", "B3", "C3", "E5"}));
  seen.clear();
  auto rows = R("A1:B3")->Rows();
  for (const auto& row : *rows) seen.push_back(row->Address(false, false));
  EXPECT_EQ(seen, (std::vector<std::string>{"A1:B1", "A2:B2", "A3:B3"}));
  seen.clear();
  auto columns = R("A1:B3")->Columns();
  for (const auto& column : *columns) seen.push_back(column->Address(false, false));
  EXPECT_EQ(seen, (std::vector<std::string>{"A1:A3", "B1:B3"}));
}

TEST_F(RangeShapeTest, RangeTextsOfTheApplicationAndTheSheet) {
  auto second = book->Sheets()->Add(vba::Variant(), sheet);
  second->Name("My Data");
  EXPECT_EQ(app->Range("'My Data'!B2")->Worksheet(), second);
  EXPECT_EQ(app->Range("B2")->Worksheet(), second);  // the new sheet is active
  sheet->Activate();
  EXPECT_EQ(app->Range("B2")->Worksheet(), sheet);
  EXPECT_EQ(app->Range("[Book1]Sheet1!A1:B2")->Address(), "$A$1:$B$2");
  EXPECT_EQ(ErrorOf([&] { app->Range("Nowhere!A1"); }), 1004);
  EXPECT_EQ(ErrorOf([&] { sheet->Range("A0"); }), 1004);
  EXPECT_EQ(ErrorOf([&] { sheet->Range("'My Data'!A1"); }), 1004);
  EXPECT_EQ(sheet->Range(R("C3"), R("A1:B5"))->Address(), "$A$1:$C$5");
  EXPECT_EQ(R("B2")->Worksheet()->Parent(), book);
}

}  // namespace
