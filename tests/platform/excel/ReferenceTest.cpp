#include "platform/excel/Reference.h"

#include <gtest/gtest.h>

namespace excel {
namespace {

TEST(ColumnLettersTest, RoundTripsAtTheLetterBoundaries) {
  struct Case {
    int32_t number;
    const char* letters;
  } cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ColumnLetters(c.number), c.letters) << c.number;
    EXPECT_EQ(ColumnNumber(c.letters), c.number) << c.letters;
  }
  EXPECT_EQ(ColumnNumber("xfd"), 16384);
  EXPECT_EQ(ColumnNumber("XFE"), 0);
  EXPECT_EQ(ColumnNumber("AAAA"), 0);
  EXPECT_EQ(ColumnNumber(""), 0);
  EXPECT_EQ(ColumnNumber("A1"), 0);
  EXPECT_EQ(ColumnLetters(0), "");
}

TEST(QualifierPrefixTest, QuotesAsExcelDoes) {
  struct Case {
    const char* sheet;
    const char* prefix;
  } cases[] = {
      {"Sheet1", "Sheet1!"},
      {"Sheet_1", "Sheet_1!"},
      {"My.Sheet", "My.Sheet!"},
      {"_x", "_x!"},
      {"Données", "Données!"},
      {"My Sheet", "'My Sheet'!"},
      {"Bob's", "'Bob''s'!"},
      {"a-b", "'a-b'!"},
      {"P&L", "'P&L'!"},
      {"1abc", "'1abc'!"},
      {".x", "'.x'!"},
      // Read as A1 cells within the sheet, in any case.
      {"A1", "'A1'!"},
      {"xfd1048576", "'xfd1048576'!"},
      {"A01", "'A01'!"},
      {"XFE1", "XFE1!"},
      {"A1048577", "A1048577!"},
      {"AAAA1", "AAAA1!"},
      {"A1x", "A1x!"},
      // Begin like R1C1 references.
      {"R", "'R'!"},
      {"c", "'c'!"},
      {"R1C1", "'R1C1'!"},
      {"RC1x", "'RC1x'!"},
      {"C1x", "'C1x'!"},
      {"R01", "'R01'!"},
      {"RA", "RA!"},
      {"Rate", "Rate!"},
      {"Cost", "Cost!"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QualifierPrefix("", c.sheet), c.prefix) << c.sheet;
    EXPECT_EQ(NeedsQuotes(c.sheet), c.prefix[0] == '\'') << c.sheet;
  }
}

TEST(QualifierPrefixTest, ExternalFormQuotesBookAndSheetTogether) {
  EXPECT_EQ(QualifierPrefix("Book1.xlsx", "Sheet1"), "[Book1.xlsx]Sheet1!");
  EXPECT_EQ(QualifierPrefix("Book1", "Sheet1"), "[Book1]Sheet1!");
  EXPECT_EQ(QualifierPrefix("My Book.xlsx", "Sheet1"), "'[My Book.xlsx]Sheet1'!");
  EXPECT_EQ(QualifierPrefix("Book1.xlsx", "My Sheet"), "'[Book1.xlsx]My Sheet'!");
  EXPECT_EQ(QualifierPrefix("Bob's.xls", "Bob's"), "'[Bob''s.xls]Bob''s'!");
  EXPECT_EQ(QualifierPrefix("Book1.xlsx", "A1"), "'[Book1.xlsx]A1'!");
  EXPECT_EQ(QualifierPrefix("C:\\dir\\", "Book.xls", "Sheet1"), "'C:\\dir\\[Book.xls]Sheet1'!");
  EXPECT_EQ(QualifierPrefix("", ""), "");
}

TEST(FormatAreaTest, WritesAddressesInBothStyles) {
  const Rect a1{1, 1, 1, 1}, a1b2{1, 1, 2, 2}, rows{3, 1, 5, kMaxColumns}, cols{1, 2, kMaxRows, 4};
  const Rect row3{3, 1, 3, kMaxColumns}, sheet{1, 1, kMaxRows, kMaxColumns};
  EXPECT_EQ(FormatArea(a1, true, true), "$A$1");
  EXPECT_EQ(FormatArea(a1, false, true), "$A1");
  EXPECT_EQ(FormatArea(a1, true, false), "A$1");
  EXPECT_EQ(FormatArea(a1, false, false), "A1");
  EXPECT_EQ(FormatArea(a1b2, true, true), "$A$1:$B$2");
  EXPECT_EQ(FormatArea(rows, true, true), "$3:$5");
  EXPECT_EQ(FormatArea(row3, false, false), "3:3");
  EXPECT_EQ(FormatArea(cols, true, true), "$B:$D");
  EXPECT_EQ(FormatArea(sheet, true, true), "$1:$1048576");
  EXPECT_EQ(FormatArea(Rect{kMaxRows, kMaxColumns, kMaxRows, kMaxColumns}, false, false), "XFD1048576");

  EXPECT_EQ(FormatArea(a1, true, true, xlR1C1), "R1C1");
  EXPECT_EQ(FormatArea(a1, false, false, xlR1C1, 3, 3), "R[-2]C[-2]");
  EXPECT_EQ(FormatArea(a1, false, false, xlR1C1), "RC");
  EXPECT_EQ(FormatArea(a1, true, false, xlR1C1, 3, 3), "R1C[-2]");
  EXPECT_EQ(FormatArea(a1b2, true, true, xlR1C1), "R1C1:R2C2");
  EXPECT_EQ(FormatArea(rows, true, true, xlR1C1), "R3:R5");
  EXPECT_EQ(FormatArea(row3, true, true, xlR1C1), "R3");
  EXPECT_EQ(FormatArea(row3, false, false, xlR1C1, 2, 1), "R[1]");
  EXPECT_EQ(FormatArea(cols, true, true, xlR1C1), "C2:C4");
  EXPECT_EQ(FormatArea(cols, false, false, xlR1C1, 1, 4), "C[-2]:C");
}

TEST(ParseRangeRefTest, ReadsEveryForm) {
  struct Case {
    const char* text;
    const char* path;
    const char* book;
    const char* sheet;
    Rect rect;  // first area
    size_t areas;
  } cases[] = {
      {"A1", "", "", "", {1, 1, 1, 1}, 1},
      {"$b$3", "", "", "", {3, 2, 3, 2}, 1},
      {"A1:C4", "", "", "", {1, 1, 4, 3}, 1},
      {"C4:A1", "", "", "", {1, 1, 4, 3}, 1},
      {"3:5", "", "", "", {3, 1, 5, kMaxColumns}, 1},
      {"$B:$D", "", "", "", {1, 2, kMaxRows, 4}, 1},
      {"XFD1048576", "", "", "", {kMaxRows, kMaxColumns, kMaxRows, kMaxColumns}, 1},
      {"Sheet1!A1", "", "", "Sheet1", {1, 1, 1, 1}, 1},
      {"'My Sheet'!$A$1:B2", "", "", "My Sheet", {1, 1, 2, 2}, 1},
      {"'Bob''s'!C3", "", "", "Bob's", {3, 3, 3, 3}, 1},
      {"'a,b'!A1,B2", "", "", "a,b", {1, 1, 1, 1}, 2},
      {"[Book1.xls]Sheet1!A1", "", "Book1.xls", "Sheet1", {1, 1, 1, 1}, 1},
      {"'[My Book.xls]My Sheet'!A1", "", "My Book.xls", "My Sheet", {1, 1, 1, 1}, 1},
      {"'C:\\dir\\[Book.xls]Sheet1'!A1", "C:\\dir\\", "Book.xls", "Sheet1", {1, 1, 1, 1}, 1},
      {"A1,B2:C3", "", "", "", {1, 1, 1, 1}, 2},
      {"Sheet1!A1,Sheet1!B2", "", "", "Sheet1", {1, 1, 1, 1}, 2},
  };
  for (const auto& c : cases) {
    auto ref = ParseRangeRef(c.text);
    ASSERT_TRUE(ref) << c.text;
    EXPECT_EQ(ref->path, c.path) << c.text;
    EXPECT_EQ(ref->book, c.book) << c.text;
    EXPECT_EQ(ref->sheet, c.sheet) << c.text;
    ASSERT_EQ(ref->areas.size(), c.areas) << c.text;
    EXPECT_EQ(ref->areas[0].rect, c.rect) << c.text;
  }
}

TEST(ParseRangeRefTest, KeepsEachDollarWithItsSide) {
  auto ref = ParseRangeRef("B$2:$A1");
  ASSERT_TRUE(ref);
  const AreaRef& a = ref->areas[0];
  EXPECT_EQ(a.rect, (Rect{1, 1, 2, 2}));
  EXPECT_FALSE(a.topAbs);    // the 1 of $A1
  EXPECT_TRUE(a.bottomAbs);  // the $2 of B$2
  EXPECT_TRUE(a.leftAbs);    // the $A
  EXPECT_FALSE(a.rightAbs);  // the B
}

TEST(ParseRangeRefTest, RefusesWhatIsNoReference) {
  for (const char* text : {"", "A", "1", "A0", "XFE1", "A1048577", "A1:", ":A1", "A1:B", "A:1", "A1,", "My Sheet!A1",
                           "'My Sheet!A1", "'Bob's'!A1", "Sheet1!", "!A1", "Sheet1!A1,Sheet2!A1", "A1 ", "R1C1",
                           "'C:\\dir\\'!A1", "C:\\dir\\[Book.xls]Sheet1!A1", "[]Sheet1!A1", "'a:b'!A1"}) {
    EXPECT_FALSE(ParseRangeRef(text)) << text;
  }
}

TEST(ParseQualifierTest, UndoesQuoting) {
  auto q = ParseQualifier("'C:\\My Files\\[Bob''s.xls]Q1 Data'");
  ASSERT_TRUE(q);
  EXPECT_EQ(q->path, "C:\\My Files\\");
  EXPECT_EQ(q->book, "Bob's.xls");
  EXPECT_EQ(q->sheet, "Q1 Data");
  EXPECT_FALSE(ParseQualifier("'Bob's'"));
  EXPECT_FALSE(ParseQualifier(""));
}

TEST(IntersectTest, OverlapOrNothing) {
  EXPECT_EQ(Intersect({1, 1, 4, 4}, {3, 2, 8, 3}), (Rect{3, 2, 4, 3}));
  EXPECT_EQ(Intersect({1, 1, 1, 1}, {1, 1, 1, 1}), (Rect{1, 1, 1, 1}));
  EXPECT_FALSE(Intersect({1, 1, 2, 2}, {3, 1, 4, 2}));
  EXPECT_FALSE(Intersect({1, 1, 2, 2}, {1, 3, 2, 4}));
}

}  // namespace
}  // namespace excel
