#pragma once
// Formula texts without the object model: a tokenizer for A1 and R1C1 texts,
// a validity check, conversion between the two styles, moving references as a
// copy does, following inserted and deleted rows or columns, and listing a
// formula's references. Everything but references passes through unchanged,
// blanks included.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/excel/Reference.h"

namespace excel::formula {

enum class Style : uint8_t { A1, R1C1 };

enum class TokenKind : uint8_t {
  Space,      // blanks and line breaks (between operands: the intersection operator)
  Text,       // "..." with doubled quotes, quotes included
  Number,
  Boolean,    // TRUE, FALSE
  Error,      // #REF!, #N/A, ...; "Sheet1!#REF!" carries a qualifier
  Reference,  // a cell, area, whole rows or whole columns, qualifier included
  Function,   // a name directly followed by "(" (the "(" is the next token)
  Name,       // a defined name, possibly qualified ("Sheet1!Rate")
  Operator,   // + - * / ^ & = <> < > <= >= % : @ and the spill "#"
  Open,       // (
  Close,      // )
  Comma,      // , (argument separator, or union inside parentheses)
  ArrayOpen,  // {
  ArrayClose, // }
  ArrayRow,   // ; between rows of an array constant
};

enum class RefShape : uint8_t { Cell, Area, Rows, Columns };

// One side of a reference. In A1 texts value is the row or column number; in
// R1C1 texts it is the number when absolute and the offset when relative.
struct Coord {
  int32_t value = 0;
  bool absolute = false;
  friend bool operator==(const Coord&, const Coord&) = default;
};

struct Token {
  TokenKind kind = TokenKind::Space;
  std::string_view text;         // as written, qualifier included
  uint32_t qualifierLength = 0;  // length of a leading "Sheet1!" ("!" included); 0 when none
  // Reference tokens only. Cell: row1/col1 (row2/col2 repeat them); Area: both
  // corners as written; Rows: row1..row2; Columns: col1..col2.
  RefShape shape = RefShape::Cell;
  Coord row1, col1, row2, col2;

  // The qualifier without its "!": "Sheet2", "'My Sheet'", "[Book.xls]Sheet1".
  std::string_view Qualifier() const { return text.substr(0, qualifierLength ? qualifierLength - 1 : 0); }
  std::string_view Body() const { return text.substr(qualifierLength); }
};

// The tokens after the leading "=". Empty optional when the text does not start
// with "=" or holds something no formula can (an open string, a stray "'").
std::optional<std::vector<Token>> Tokenize(std::string_view formula, Style style = Style::A1);

// Whether the text parses as a formula: "=" and an expression with operands
// between operators and balanced parentheses ("=>" and "=SUM(" do not).
bool IsValidFormula(std::string_view formula, Style style = Style::A1);

// The A1 formula as Excel spells it once entered: references in capitals
// with their corners in order (b2:a1 is A1:B2), function names, TRUE/FALSE
// and error values in capitals; everything else, blanks and texts included,
// as written. Empty optional when the text does not tokenize.
std::optional<std::string> Normalize(std::string_view a1Formula);
// The same, and into tokens what Tokenize gives for a1Formula (pointing into
// it), from one pass.
std::optional<std::string> Normalize(std::string_view a1Formula, std::vector<Token>& tokens);

// Conversion relative to the cell (row, column) that holds the formula. A text
// that is no formula (no leading "=") comes back unchanged. Empty optional when
// the text does not tokenize or, into A1, a reference falls off the sheet.
std::optional<std::string> ToR1C1(std::string_view a1Formula, int32_t row, int32_t column);
std::optional<std::string> ToA1(std::string_view r1c1Formula, int32_t row, int32_t column);

// The A1 formula as a copy rows down and columns right has it: relative parts
// move, absolute parts stay, and a reference pushed off the sheet becomes
// "#REF!" in full, its qualifier included.
std::optional<std::string> MoveFormula(std::string_view a1Formula, int32_t rows, int32_t columns);

// Rows or columns inserted into, or deleted from, one sheet.
struct SheetEdit {
  enum Kind : uint8_t { InsertRows, DeleteRows, InsertColumns, DeleteColumns };
  Kind kind = InsertRows;
  int32_t first = 1;       // the first row or column inserted or deleted
  int32_t count = 1;
  std::string_view sheet;  // the sheet edited
  std::string_view book;   // its workbook's name
};

// The span a..b (rows or columns) of an area, whole rows or whole columns
// after lines first..first+count-1 were inserted or deleted, as
// AdjustReferences moves it; false when nothing of it is left.
bool AdjustSpan(int32_t& a, int32_t& b, bool insert, int64_t first, int64_t count, int32_t max);

// The A1 formula of a cell on formulaSheet of formulaBook after the edit:
// references to the edited sheet follow their cells, ranges spanning an
// insertion grow, partly deleted ranges shrink, and references to deleted
// cells become "#REF!" (a qualifier stays: "Sheet1!#REF!"). A range growing
// past the sheet's edge is cut at it.
std::optional<std::string> AdjustReferences(std::string_view a1Formula, const SheetEdit& edit,
                                            std::string_view formulaSheet, std::string_view formulaBook);
// The same into out, which many formulas can share; false where the text
// does not tokenize.
bool AdjustReferences(std::string_view a1Formula, const SheetEdit& edit, std::string_view formulaSheet,
                      std::string_view formulaBook, std::string& out);

// Moves every relative offset of an R1C1 text: row offsets by rows, column
// offsets by columns; a bare R or C counts as offset 0 (R becomes R[2]).
// Absolute parts stay. A text that is no formula, or does not tokenize, comes
// back unchanged.
std::string ShiftReferences(std::string_view r1c1Text, int32_t rows, int32_t columns);

struct FormulaReference {
  enum class Kind : uint8_t {
    Range,   // a cell, area, whole rows or whole columns
    Name,    // a defined name, which may stand for a range
    Broken,  // a qualified #REF! left by a deletion ("Sheet1!#REF!")
  };
  std::string text;  // as written, qualifier included: "Sheet2!B3:C4"
  std::string path;  // folder of a closed book as written ("C:\dir\"), else ""
  std::string book;  // "" when the text names no book
  std::string sheet; // "" when the text names no sheet
  Kind kind = Kind::Range;
  Rect rect;         // Range: the cells referred to
  bool include = false;  // whether a list of precedents shows it (Range and Name)
};

// The references of an A1 formula in order of appearance; a reference written
// twice is listed twice. Empty for a text that is no formula or does not
// tokenize.
std::vector<FormulaReference> ListReferences(std::string_view a1Formula);

}  // namespace excel::formula
