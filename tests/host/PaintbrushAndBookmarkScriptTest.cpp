// Two scripts of the velomark program: a format captured with the
// paintbrush and applied elsewhere, and two bookmarks stepped between.

#include <string>
#include <vector>

#include "host/HostFixture.h"

namespace {

class PaintbrushAndBookmarkScriptTest : public HostFixture {};

TEST_F(PaintbrushAndBookmarkScriptTest, ThePaintbrushCarriesAFormatElsewhere) {
  const auto r = Program(R"(workbook Model
set B2 0.25
format B2 NumberFormat "0.0%"
format B2 Font.Bold true
select B2
# Paintbrush Capture, then Paintbrush Apply on another block
macro 17
select D2:E3
macro 18
dump D2:E3
)");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.err.empty());
  const auto cells = Of(r.out, "cell");
  ASSERT_EQ(cells.size(), 4u);
  for (const auto& cell : cells) {
    EXPECT_EQ(cell["numberFormat"], "0.0%") << cell["cell"];
    EXPECT_EQ(cell["font"]["bold"], true) << cell["cell"];
  }
}

TEST_F(PaintbrushAndBookmarkScriptTest, TwoBookmarksAreSteppedBetween) {
  const auto r = Program(R"(workbook Model
sheet Inputs
sheet Plan
select Inputs!B2
macro 9
select Plan!C3:C4
macro 9
select Plan!A1
# Next wraps to the first bookmark; a dash line marks where it landed
macro 10
macro 57
# Next again: the second bookmark
macro 10
macro 57
# Previous: back to the first, which loses its dash line
macro 11
macro 57
dump Inputs!B2
dump Plan!C3:C4
dump Plan!A1
)");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.err.empty());
  const auto cells = Of(r.out, "cell");
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[0]["formula"], "");
  EXPECT_EQ(cells[1]["formula"], "------");
  EXPECT_EQ(cells[2]["formula"], "------");
  EXPECT_EQ(cells[3]["formula"], "");
}

}  // namespace
