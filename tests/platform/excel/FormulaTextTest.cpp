#include "platform/excel/FormulaText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace excel::formula {
namespace {

std::string Kinds(std::string_view formula, Style style = Style::A1) {
  auto tokens = Tokenize(formula, style);
  if (!tokens) return "invalid";
  std::string out;
  for (const Token& t : *tokens) {
    static const char* names[] = {"sp", "text", "num", "bool", "err", "ref", "fn", "name",
                                  "op", "(",    ")",   ",",    "{",   "}",   ";"};
    if (!out.empty()) out += ' ';
    out += names[int(t.kind)];
  }
  return out;
}

TEST(TokenizeTest, SortsEveryKindOfToken) {
  EXPECT_EQ(Kinds("=SUM(A1:B2, 1.5E+3)&\"x\"\"y\""), "fn ( ref , sp num ) op text");
  EXPECT_EQ(Kinds("=IF(TRUE,#N/A,Rate%)"), "fn ( bool , err , name op )");
  EXPECT_EQ(Kinds("={1,2;3,4}"), "{ num , num ; num , num }");
  EXPECT_EQ(Kinds("=A1>=B1<>C1"), "ref op ref op ref");
  EXPECT_EQ(Kinds("=LOG10(ATAN2(1,2))"), "fn ( fn ( num , num ) )");  // names shaped like cells
  EXPECT_EQ(Kinds("=A1#"), "ref op");
  EXPECT_EQ(Kinds("=Sheet1!#REF!+Book.xls!Rate"), "err op name");
  EXPECT_EQ(Kinds("=\n A1"), "sp ref");
}

TEST(TokenizeTest, ReadsEveryA1ReferenceForm) {
  struct Case {
    const char* formula;
    RefShape shape;
    Coord row1, col1, row2, col2;
    const char* qualifier;
  } cases[] = {
      {"=B3", RefShape::Cell, {3, false}, {2, false}, {3, false}, {2, false}, ""},
      {"=$B$3", RefShape::Cell, {3, true}, {2, true}, {3, true}, {2, true}, ""},
      {"=b$3", RefShape::Cell, {3, true}, {2, false}, {3, true}, {2, false}, ""},
      {"=A1:$C$4", RefShape::Area, {1, false}, {1, false}, {4, true}, {3, true}, ""},
      {"=A:$C", RefShape::Columns, {}, {1, false}, {}, {3, true}, ""},
      {"=$1:3", RefShape::Rows, {1, true}, {}, {3, false}, {}, ""},
      {"=Sheet2!A1", RefShape::Cell, {1, false}, {1, false}, {1, false}, {1, false}, "Sheet2"},
      {"='My ''Q'' Sheet'!B2:C3", RefShape::Area, {2, false}, {2, false}, {3, false}, {3, false},
       "'My ''Q'' Sheet'"},
      {"=[Book.xls]Sheet1!A:A", RefShape::Columns, {}, {1, false}, {}, {1, false}, "[Book.xls]Sheet1"},
      {"='C:\\dir\\[Book.xls]Sheet1'!$1:$1", RefShape::Rows, {1, true}, {}, {1, true}, {},
       "'C:\\dir\\[Book.xls]Sheet1'"},
      {"=XFD1048576", RefShape::Cell, {kMaxRows, false}, {kMaxColumns, false}, {kMaxRows, false},
       {kMaxColumns, false}, ""},
  };
  for (const auto& c : cases) {
    auto tokens = Tokenize(c.formula);
    ASSERT_TRUE(tokens) << c.formula;
    ASSERT_EQ(tokens->size(), 1u) << c.formula;
    const Token& t = (*tokens)[0];
    EXPECT_EQ(t.kind, TokenKind::Reference) << c.formula;
    EXPECT_EQ(t.shape, c.shape) << c.formula;
    EXPECT_EQ(t.Qualifier(), c.qualifier) << c.formula;
    EXPECT_EQ(t.text, std::string_view(c.formula).substr(1)) << c.formula;
    if (c.shape != RefShape::Columns) {
      EXPECT_TRUE(t.row1 == c.row1 && t.row2 == c.row2) << c.formula;
    }
    if (c.shape != RefShape::Rows) {
      EXPECT_TRUE(t.col1 == c.col1 && t.col2 == c.col2) << c.formula;
    }
  }
}

TEST(TokenizeTest, ReadsEveryR1C1ReferenceForm) {
  struct Case {
    const char* formula;
    RefShape shape;
    Coord row1, col1, row2, col2;
  } cases[] = {
      {"=R[1]C[-1]", RefShape::Cell, {1, false}, {-1, false}, {1, false}, {-1, false}},
      {"=RC", RefShape::Cell, {0, false}, {0, false}, {0, false}, {0, false}},
      {"=R5C3", RefShape::Cell, {5, true}, {3, true}, {5, true}, {3, true}},
      {"=r1c[2]", RefShape::Cell, {1, true}, {2, false}, {1, true}, {2, false}},
      {"=R[-2]C1:R2C[+3]", RefShape::Area, {-2, false}, {1, true}, {2, true}, {3, false}},
      {"=R2", RefShape::Rows, {2, true}, {}, {2, true}, {}},
      {"=R[1]", RefShape::Rows, {1, false}, {}, {1, false}, {}},
      {"=R", RefShape::Rows, {0, false}, {}, {0, false}, {}},
      {"=R1:R[3]", RefShape::Rows, {1, true}, {}, {3, false}, {}},
      {"=C3", RefShape::Columns, {}, {3, true}, {}, {3, true}},
      {"=C[-1]:C", RefShape::Columns, {}, {-1, false}, {}, {0, false}},
      {"='Bob''s'!R1048576C16384", RefShape::Cell, {kMaxRows, true}, {kMaxColumns, true}, {kMaxRows, true},
       {kMaxColumns, true}},
  };
  for (const auto& c : cases) {
    auto tokens = Tokenize(c.formula, Style::R1C1);
    ASSERT_TRUE(tokens) << c.formula;
    ASSERT_EQ(tokens->size(), 1u) << c.formula;
    const Token& t = (*tokens)[0];
    EXPECT_EQ(t.kind, TokenKind::Reference) << c.formula;
    EXPECT_EQ(t.shape, c.shape) << c.formula;
    if (c.shape != RefShape::Columns) {
      EXPECT_TRUE(t.row1 == c.row1 && t.row2 == c.row2) << c.formula;
    }
    if (c.shape != RefShape::Rows) {
      EXPECT_TRUE(t.col1 == c.col1 && t.col2 == c.col2) << c.formula;
    }
  }
}

TEST(TokenizeTest, EachStyleReadsOnlyItsOwnReferences) {
  EXPECT_EQ(Kinds("=R1C1+A1"), "name op ref");
  EXPECT_EQ(Kinds("=R1C1+A1", Style::R1C1), "ref op name");
  EXPECT_EQ(Kinds("=RC1x+ROUND(R,C)", Style::R1C1), "name op fn ( ref , ref )");
  EXPECT_EQ(Kinds("=XFE1+A1048577+AAA"), "name op name op name");
  // R1C1 syntax with numbers off the sheet is no name either.
  EXPECT_EQ(Kinds("=R0C1", Style::R1C1), "invalid");
  EXPECT_EQ(Kinds("=R1048577C1", Style::R1C1), "invalid");
  EXPECT_EQ(Kinds("=RC[16384]", Style::R1C1), "invalid");
  EXPECT_EQ(Kinds("=\"unclosed"), "invalid");
  EXPECT_EQ(Kinds("='My Sheet!A1"), "invalid");
  EXPECT_EQ(Kinds("A1"), "invalid");
}

TEST(IsValidFormulaTest, AcceptsFormulasAndRefusesBrokenOnes) {
  for (const char* f : {"=1", "=-A1", "=+-A1", "=50%", "=A1#", "=SUM()", "=IF(A1,,2)", "=IF(,,)", "=(A1,B1)",
                        "=SUM((A1,B1),2)", "=A1:B2 B1:C3", "=SUM(A1:B2 B1:C3)", "={1,-2;\"a\",TRUE}",
                        "=\"\"", "=2*-3^2", "=Sheet1!A1:Sheet1!B2", "=A1>=B1", "=A1<>B1", "=@A1:A3",
                        "=  SUM( A1 , 2 )  ", "=Rate*(1+Growth)", "='C:\\dir\\[Book.xls]Sheet1'!A1",
                        "=LOG10(ATAN2(1,2))", "=Book.xls!MyFunc(1)", "=A1&\"=>\"", "=#REF!", "=Sheet1!#REF!",
                        "=IF(A1>0,\"yes\",\"no\")", "=A1\n+B1"}) {
    EXPECT_TRUE(IsValidFormula(f)) << f;
  }
  for (const char* f : {"", "A1", "=", "= ", "=>", "=SUM(", "=SUM(1))", "=1+", "=(1", "=)", "=()", "=*2",
                        "=A1,B1", "=(A1,)", "=SUM(1+,2)", "=(1)(2)", "=1 +* 2", "=#FOO", "=$A", "=Sheet1!",
                        "=[Book.xls]A1", "=\"abc", "={1,2;3}", "={}", "={A1}", "=A1%B1", "=50@", "=}"}) {
    EXPECT_FALSE(IsValidFormula(f)) << f;
  }
  EXPECT_TRUE(IsValidFormula("=R1C1+RC[-1]*R[2]", Style::R1C1));
  EXPECT_FALSE(IsValidFormula("=R0C1", Style::R1C1));
}

// In C3 (row 3, column 3) unless the case says otherwise.
struct StyleCase {
  const char* a1;
  const char* r1c1;
  int32_t row = 3, column = 3;
};

TEST(StyleConversionTest, ConvertsBothWays) {
  const StyleCase cases[] = {
      {"=A1", "=R[-2]C[-2]"},
      {"=$A$1", "=R1C1"},
      {"=$A1", "=R[-2]C1"},
      {"=A$1", "=R1C[-2]"},
      {"=C3", "=RC"},
      {"=D2", "=R[-1]C[1]"},
      {"=A:A", "=C[-2]"},
      {"=$A:$A", "=C1"},
      {"=A:C", "=C[-2]:C"},
      {"=$B:D", "=C2:C[1]"},
      {"=3:3", "=R"},
      {"=4:4", "=R[1]"},
      {"=$1:$3", "=R1:R3"},
      {"=SUM(A1:B2)", "=SUM(R[-2]C[-2]:R[-1]C[-1])"},
      {"=XFD1048576", "=R[1048573]C[16381]"},
      {"=A1", "=R[-1048575]C[-16383]", 1048576, 16384},
      {"=Sheet2!A1", "=Sheet2!R[-2]C[-2]"},
      {"='My Sheet'!$B$2", "='My Sheet'!R2C2"},
      {"='Bob''s Data'!A1+1", "='Bob''s Data'!R[-2]C[-2]+1"},
      {"=[Book.xls]Sheet1!A1:A2", "=[Book.xls]Sheet1!R[-2]C[-2]:R[-1]C[-2]"},
      {"='C:\\dir\\[Book.xls]Sheet1'!$A$1", "='C:\\dir\\[Book.xls]Sheet1'!R1C1"},
      {"='[My Book.xls]R1C1'!A:A", "='[My Book.xls]R1C1'!C[-2]"},
      // Text that looks like references stays text.
      {"=\"A1\"&B3", "=\"A1\"&RC[-1]"},
      {"=\"say \"\"R1C1\"\" \"&C3", "=\"say \"\"R1C1\"\" \"&RC"},
      {"=IF( A1 > 0 ,\n  \"x\" , B2 )", "=IF( R[-2]C[-2] > 0 ,\n  \"x\" , R[-1]C[-1] )"},
      {"=LOG10(C3)+Rate", "=LOG10(RC)+Rate"},
      {"=SUM(A1:A3,#REF!)*-TRUE%", "=SUM(R[-2]C[-2]:RC[-2],#REF!)*-TRUE%"},
      {"={1,2;3,4}", "={1,2;3,4}"},
      {"5", "5"},
      {"", ""},
      {"some text", "some text"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToR1C1(c.a1, c.row, c.column), std::optional<std::string>(c.r1c1)) << c.a1;
    EXPECT_EQ(ToA1(c.r1c1, c.row, c.column), std::optional<std::string>(c.a1)) << c.r1c1;
  }
}

TEST(StyleConversionTest, WritesAreasTopLeftFirst) {
  EXPECT_EQ(ToA1("=R[1]C:R[-1]C", 3, 3), "=C2:C4");
  EXPECT_EQ(ToA1("=r[-1]c", 3, 3), "=C2");
  EXPECT_EQ(ToR1C1("=B2:A1", 3, 3), "=R[-2]C[-2]:R[-1]C[-1]");
  // Rows and columns are ordered apart, each "$" staying with its row or column.
  EXPECT_EQ(ToA1("=R[1]C[-2]:R1C1", 3, 3), "=A$1:$A4");
}

TEST(StyleConversionTest, RefusesReferencesOffTheSheet) {
  for (const char* f : {"=R[-3]C", "=RC[-3]", "=R[1048574]C", "=C[-3]", "=R[-3]", "=R[-2]C:R[-3]C",
                        "=Sheet2!R[-5]C", "=1+R[16382]C[16382]"}) {
    EXPECT_EQ(ToA1(f, 3, 3), std::nullopt) << f;
  }
  EXPECT_EQ(ToA1("=R[-2]C[-2]", 3, 3), "=A1");
  EXPECT_EQ(ToA1("=R[1048573]C[16381]", 3, 3), "=XFD1048576");
  EXPECT_EQ(ToR1C1("=\"open", 3, 3), std::nullopt);
  EXPECT_EQ(ToA1("=R0C1", 3, 3), std::nullopt);
}

TEST(MoveFormulaTest, MovesAsACopyDoes) {
  struct Case {
    const char* formula;
    int32_t rows, columns;
    const char* moved;
  } cases[] = {
      {"=A1", 1, 1, "=B2"},
      {"=$A$1", 5, 5, "=$A$1"},
      {"=A$1+$A1", 2, 3, "=D$1+$A3"},
      {"=A1", -1, -1, "=#REF!"},  // B2's =A1 copied to A1
      {"=Sheet2!A1+1", -1, 0, "=#REF!+1"},
      {"='My Sheet'!B2*2", 1, 1, "='My Sheet'!C3*2"},
      {"=SUM(A1:B2)", 0, -1, "=SUM(#REF!)"},
      {"=SUM(A:A)", 100, 1, "=SUM(B:B)"},
      {"=SUM($A:A)", -5, 2, "=SUM($A:C)"},
      {"=SUM(1:1)", 1, 100, "=SUM(2:2)"},
      {"=SUM($A$5:A6)", -3, 0, "=SUM($A3:A$5)"},  // rows reordered, "$" kept with its row
      {"=\"A1\"&A1", 1, 0, "=\"A1\"&A2"},
      {"=XFD1", 0, 1, "=#REF!"},
      {"=A1048576", 0, 0, "=A1048576"},
      {"=[Book.xls]Sheet1!A1", 2, 0, "=[Book.xls]Sheet1!A3"},
      {"42", 3, 3, "42"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MoveFormula(c.formula, c.rows, c.columns), std::optional<std::string>(c.moved)) << c.formula;
}

TEST(AdjustReferencesTest, FollowsInsertedAndDeletedRowsAndColumns) {
  using K = SheetEdit::Kind;
  struct Case {
    const char* formula;
    K kind;
    int32_t first, count;
    const char* adjusted;
  } cases[] = {
      {"=A5", K::InsertRows, 5, 1, "=A6"},
      {"=$A$5", K::InsertRows, 5, 1, "=$A$6"},
      {"=A4", K::InsertRows, 5, 1, "=A4"},
      {"=SUM(A2:A10)", K::InsertRows, 5, 1, "=SUM(A2:A11)"},
      {"=SUM(A2:A4)", K::InsertRows, 5, 1, "=SUM(A2:A4)"},  // just below its last row
      {"=SUM(A5:A10)", K::InsertRows, 5, 3, "=SUM(A8:A13)"},
      {"=SUM(A:A)", K::InsertRows, 5, 1, "=SUM(A:A)"},
      {"=SUM(5:7)", K::InsertRows, 6, 1, "=SUM(5:8)"},
      {"=SUM(A1:A1048576)", K::InsertRows, 5, 1, "=SUM(A1:A1048576)"},
      {"=A1048576", K::InsertRows, 5, 1, "=#REF!"},
      {"=Sheet1!A5+Sheet2!A5", K::InsertRows, 5, 1, "=Sheet1!A6+Sheet2!A5"},
      {"='sheet1'!A5", K::InsertRows, 5, 1, "='sheet1'!A6"},
      {"=[Book1]Sheet1!A5+[Other.xls]Sheet1!A5", K::InsertRows, 5, 1, "=[Book1]Sheet1!A6+[Other.xls]Sheet1!A5"},
      {"=\"A5\"&A5", K::InsertRows, 1, 1, "=\"A5\"&A6"},
      {"=A5", K::DeleteRows, 5, 2, "=#REF!"},
      {"=A7+A4", K::DeleteRows, 5, 2, "=A5+A4"},
      {"=SUM(A2:A10)", K::DeleteRows, 5, 2, "=SUM(A2:A8)"},
      {"=SUM(A5:A6)", K::DeleteRows, 5, 2, "=SUM(#REF!)"},
      {"=SUM(A6:A9)", K::DeleteRows, 5, 2, "=SUM(A5:A7)"},
      {"=SUM(A3:A5)", K::DeleteRows, 5, 2, "=SUM(A3:A4)"},
      {"=Sheet1!A6*2", K::DeleteRows, 5, 2, "=Sheet1!#REF!*2"},
      {"=SUM(B:B)", K::DeleteRows, 1, 100, "=SUM(B:B)"},
      {"=A1+B1+C1", K::InsertColumns, 2, 2, "=A1+D1+E1"},
      {"=SUM(A1:C1)", K::InsertColumns, 2, 2, "=SUM(A1:E1)"},
      {"=SUM(B:B)+SUM(1:1)", K::InsertColumns, 2, 1, "=SUM(C:C)+SUM(1:1)"},
      {"=XFD1", K::InsertColumns, 1, 1, "=#REF!"},
      {"=B1", K::DeleteColumns, 2, 1, "=#REF!"},
      {"=SUM(A1:C1)+D1", K::DeleteColumns, 2, 1, "=SUM(A1:B1)+C1"},
      {"=SUM($B:$C)", K::DeleteColumns, 2, 2, "=SUM(#REF!)"},
  };
  for (const auto& c : cases) {
    SheetEdit edit{c.kind, c.first, c.count, "Sheet1", "Book1"};
    EXPECT_EQ(AdjustReferences(c.formula, edit, "Sheet1", "Book1"), std::optional<std::string>(c.adjusted))
        << c.formula;
  }
}

// Texts of plain references are read without a token per part; an error
// value sends the whole text through the full reading. Each text adjusted
// reads alike either way, and texts that cannot stand are refused alike.
TEST(AdjustReferencesTest, PlainTextsReadAsTheFullReadingDoes) {
  const char* texts[] = {
      "=A5+b6*2+SUM(a1:B9)",  "=B9:A1+$C$12",       "=A05+A0",            "=LOG10(A5)+ATAN2(1,2)",
      "=A5B+SUM(5:7)+C:D",    "=XFD1048576+XFE5",   "=.5+1E5*A5-1e-3",    "=\"A5\"&A5&\"\"\"B5\"",
      "=TRUE+Rate_5+_x.y",    "= A5 +\nA6",          "=A1:B+A5",           "=IF(A5>=B5,{1,2;3,4},A6<>B6)",
      "=SUM(A5 A6:B7)%",      "=$A:$A+$5:$5+A$5",   "=\\x+A5?",           "=A5$",
      "=\"open+A5",           "=A5)",               "=a5:b6:c7",          "=AAA5+AAAA5+ZZ5",
  };
  using K = SheetEdit::Kind;
  for (const char* text : texts)
    for (K kind : {K::InsertRows, K::DeleteRows, K::InsertColumns, K::DeleteColumns}) {
      SheetEdit edit{kind, 5, 2, "Sheet1", "Book1"};
      const std::string full = std::string(text) + "+#N/A";
      const auto quick = AdjustReferences(text, edit, "Sheet1", "Book1");
      const auto slow = AdjustReferences(full, edit, "Sheet1", "Book1");
      ASSERT_EQ(quick.has_value(), slow.has_value()) << text << " " << int(kind);
      if (quick) {
        EXPECT_EQ(*quick + "+#N/A", *slow) << text << " " << int(kind);
      }
    }
}

TEST(AdjustReferencesTest, OnlyReferencesToTheEditedSheetMove) {
  SheetEdit edit{SheetEdit::InsertRows, 5, 1, "Sheet1", "Book1"};
  EXPECT_EQ(AdjustReferences("=A5+Sheet1!A5+'C:\\x\\[Book1]Sheet1'!A5", edit, "Sheet2", "Book1"),
            "=A5+Sheet1!A6+'C:\\x\\[Book1]Sheet1'!A5");
  EXPECT_EQ(AdjustReferences("=A5+Sheet1!A5", edit, "Sheet1", "Book2"), "=A5+Sheet1!A5");
  EXPECT_EQ(AdjustReferences("=[Book1]Sheet1!A5", edit, "Sheet1", "Book2"), "=[Book1]Sheet1!A6");
}

TEST(ShiftReferencesTest, MovesEveryRelativeOffset) {
  struct Case {
    const char* text;
    int32_t rows, columns;
    const char* shifted;
  } cases[] = {
      {"=R[8]C", 1, -1, "=R[9]C[-1]"},
      {"=RC[3]", -1, 1, "=R[-1]C[4]"},
      {"=RC", 2, 0, "=R[2]C"},
      {"=R[-2]C", 2, 0, "=RC"},
      {"=R", 2, 5, "=R[2]"},
      {"=C[-1]", 3, 2, "=C[1]"},
      {"=R1C1", 5, 5, "=R1C1"},
      {"=R1C[1]+R[1]C1", 5, 5, "=R1C[6]+R[6]C1"},
      {"=SUM(R[-1]:R[1])", 1, 0, "=SUM(R:R[2])"},
      {"=SUM(R[-1]C:R[1]C[2])", 0, -1, "=SUM(R[-1]C[-1]:R[1]C[1])"},
      {"=Sheet2!RC+'My Sheet'!R1C", 1, 1, "=Sheet2!R[1]C[1]+'My Sheet'!R1C[1]"},
      {"=\"RC\"&RC", 1, 0, "=\"RC\"&R[1]C"},
      {"=ROUND(RC[-1], 2)", 0, 1, "=ROUND(RC, 2)"},
      {"=A1+R1C1", 1, 1, "=A1+R1C1"},
      {"5", 1, 1, "5"},
      {"", 1, 1, ""},
      {"=\"open", 1, 1, "=\"open"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShiftReferences(c.text, c.rows, c.columns), c.shifted) << c.text;
}

// The transposed copy: a target k columns right of the first cell gets row
// shift n and column shift -n, n its column offset minus its row offset.
TEST(ShiftReferencesTest, GivesTheTransposedCopies) {
  struct Case {
    const char* formula;
    int32_t fromRow, fromColumn, toRow, toColumn;
    const char* expected;
  } cases[] = {
      {"=B10", 2, 2, 2, 3, "=B11"}, {"=B10", 2, 2, 2, 4, "=B12"}, {"=B10", 2, 2, 2, 5, "=B13"},
      {"=E2", 2, 2, 3, 2, "=F2"},   {"=E2", 2, 2, 4, 2, "=G2"},   {"=E2", 2, 2, 5, 2, "=H2"},
      {"=D5", 1, 1, 1, 2, "=D6"},   {"=D5", 1, 1, 2, 1, "=E5"},   {"=D5", 1, 1, 2, 2, "=E6"},
  };
  for (const auto& c : cases) {
    auto r1c1 = ToR1C1(c.formula, c.fromRow, c.fromColumn);
    ASSERT_TRUE(r1c1) << c.formula;
    int32_t n = (c.toColumn - c.fromColumn) - (c.toRow - c.fromRow);
    EXPECT_EQ(ToA1(ShiftReferences(*r1c1, n, -n), c.toRow, c.toColumn), std::optional<std::string>(c.expected))
        << c.formula << " to R" << c.toRow << "C" << c.toColumn;
  }
}

TEST(ListReferencesTest, ListsReferencesInOrder) {
  using K = FormulaReference::Kind;
  struct Expected {
    const char* text;
    K kind;
    const char* path;
    const char* book;
    const char* sheet;
    Rect rect;
    bool include;
  };
  struct Case {
    const char* formula;
    std::vector<Expected> refs;
  } cases[] = {
      {"=A1+Sheet2!B2",
       {{"A1", K::Range, "", "", "", {1, 1, 1, 1}, true}, {"Sheet2!B2", K::Range, "", "", "Sheet2", {2, 2, 2, 2}, true}}},
      {"=SUM(A1:B2)*A1+A1",
       {{"A1:B2", K::Range, "", "", "", {1, 1, 2, 2}, true},
        {"A1", K::Range, "", "", "", {1, 1, 1, 1}, true},
        {"A1", K::Range, "", "", "", {1, 1, 1, 1}, true}}},
      {"=SUM(C:$A,3:3)",
       {{"C:$A", K::Range, "", "", "", {1, 1, kMaxRows, 3}, true},
        {"3:3", K::Range, "", "", "", {3, 1, 3, kMaxColumns}, true}}},
      {"=\"A1\"&C3", {{"C3", K::Range, "", "", "", {3, 3, 3, 3}, true}}},
      {"='Bob''s'!$B$2:C3", {{"'Bob''s'!$B$2:C3", K::Range, "", "", "Bob's", {2, 2, 3, 3}, true}}},
      // A closed book is written with its folder; an open one by name.
      {"='C:\\My Files\\[Plan.xls]Costs'!A1+[Open.xls]Data!$B$2",
       {{"'C:\\My Files\\[Plan.xls]Costs'!A1", K::Range, "C:\\My Files\\", "Plan.xls", "Costs", {1, 1, 1, 1}, true},
        {"[Open.xls]Data!$B$2", K::Range, "", "Open.xls", "Data", {2, 2, 2, 2}, true}}},
      {"=Rate*A1+Data!Growth",
       {{"Rate", K::Name, "", "", "", {}, true},
        {"A1", K::Range, "", "", "", {1, 1, 1, 1}, true},
        {"Data!Growth", K::Name, "", "", "Data", {}, true}}},
      {"=Sheet1!#REF!+#REF!+B1",
       {{"Sheet1!#REF!", K::Broken, "", "", "Sheet1", {}, false}, {"B1", K::Range, "", "", "", {1, 2, 1, 2}, true}}},
      {"=SUM(1,2)", {}},
      {"=5", {}},
      {"A1", {}},
      {"", {}},
      {"=\"open", {}},
  };
  for (const auto& c : cases) {
    auto refs = ListReferences(c.formula);
    ASSERT_EQ(refs.size(), c.refs.size()) << c.formula;
    for (size_t i = 0; i < refs.size(); ++i) {
      const auto& e = c.refs[i];
      const auto& r = refs[i];
      EXPECT_EQ(r.text, e.text) << c.formula << " #" << i;
      EXPECT_EQ(r.kind, e.kind) << c.formula << " #" << i;
      EXPECT_EQ(r.path, e.path) << c.formula << " #" << i;
      EXPECT_EQ(r.book, e.book) << c.formula << " #" << i;
      EXPECT_EQ(r.sheet, e.sheet) << c.formula << " #" << i;
      if (e.kind == K::Range) {
        EXPECT_EQ(r.rect, e.rect) << c.formula << " #" << i;
      }
      EXPECT_EQ(r.include, e.include) << c.formula << " #" << i;
    }
  }
}

}  // namespace
}  // namespace excel::formula
