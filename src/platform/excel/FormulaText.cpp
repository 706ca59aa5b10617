#include "platform/excel/FormulaText.h"
#include "platform/vba/ErrorValues.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <utility>

namespace excel::formula {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
bool IsHigh(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Characters of defined names, function names and unquoted sheet names.
bool IsNameChar(char c) {
  return IsLetter(c) || IsDigit(c) || c == '_' || c == '.' || c == '\\' || c == '?' || IsHigh(c);
}
bool IsNameStart(char c) { return IsLetter(c) || c == '_' || c == '\\' || IsHigh(c); }

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

bool StartsWithNoCase(std::string_view s, size_t pos, std::string_view prefix) {
  return s.size() - pos >= prefix.size() && SameText(s.substr(pos, prefix.size()), prefix);
}

// What a scan found: a token, the end of the text, or text no formula can
// hold.
enum class Scan { End, Token, Bad };
// What a reference scan found at a place: a reference, none (something else
// starts there), or one that cannot stand (off the sheet, a range cut short).
enum class RefScan { None, Found, Bad };

// Reads one token at a time from a formula text (after its "=").
class Scanner {
 public:
  Scanner(std::string_view text, Style style) : s_(text), n_(text.size()), style_(style) {}

  Scan Next(Token& t) {
    if (pos_ >= n_) return Scan::End;
    t = Token{};
    size_t start = pos_;
    char c = s_[pos_];
    TokenKind kind;
    if (c == ' ' || c == '\n' || c == '\r') {
      while (pos_ < n_ && (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
      kind = TokenKind::Space;
    } else if (c == '"') {
      ++pos_;
      while (true) {
        if (pos_ >= n_) return Scan::Bad;
        if (s_[pos_] == '"') {
          if (pos_ + 1 < n_ && s_[pos_ + 1] == '"') {
            pos_ += 2;
            continue;
          }
          ++pos_;
          break;
        }
        ++pos_;
      }
      kind = TokenKind::Text;
    } else if (c == '#') {
      kind = TokenKind::Error;
      size_t len = ErrorLength(pos_);
      if (len == 0) {
        // The spill operator follows a reference or name directly: A1#.
        if (!(prevKind_ == TokenKind::Reference || prevKind_ == TokenKind::Name) || prevEnd_ != pos_) return Scan::Bad;
        len = 1;
        kind = TokenKind::Operator;
      }
      pos_ += len;
    } else if (c == '\'') {
      size_t i = pos_ + 1;
      while (true) {
        if (i >= n_) return Scan::Bad;
        if (s_[i] == '\'') {
          if (i + 1 < n_ && s_[i + 1] == '\'') {
            i += 2;
            continue;
          }
          break;
        }
        ++i;
      }
      if (i + 1 >= n_ || s_[i + 1] != '!' || i == pos_ + 1) return Scan::Bad;
      if (!QualifiedBody(i + 2, t, kind)) return Scan::Bad;
    } else if (c == '[') {
      size_t close = s_.find(']', pos_ + 1);
      if (close == std::string_view::npos || close == pos_ + 1) return Scan::Bad;
      size_t i = close + 1;
      while (i < n_ && IsNameChar(s_[i])) ++i;
      if (i >= n_ || s_[i] != '!') return Scan::Bad;
      if (!QualifiedBody(i + 1, t, kind)) return Scan::Bad;
    } else if (c == '(' || c == ')' || c == ',' || c == '{' || c == '}' || c == ';') {
      kind = c == '(' ? TokenKind::Open
             : c == ')' ? TokenKind::Close
             : c == ',' ? TokenKind::Comma
             : c == '{' ? TokenKind::ArrayOpen
             : c == '}' ? TokenKind::ArrayClose
                        : TokenKind::ArrayRow;
      ++pos_;
    } else if (c == '<') {
      pos_ += (pos_ + 1 < n_ && (s_[pos_ + 1] == '=' || s_[pos_ + 1] == '>')) ? 2 : 1;
      kind = TokenKind::Operator;
    } else if (c == '>') {
      pos_ += (pos_ + 1 < n_ && s_[pos_ + 1] == '=') ? 2 : 1;
      kind = TokenKind::Operator;
    } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '^' || c == '&' || c == '=' || c == '%' ||
               c == ':' || c == '@') {
      ++pos_;
      kind = TokenKind::Operator;
    } else {
      size_t end = 0;
      const RefScan ref = ScanReference(pos_, t, end);
      if (ref == RefScan::Bad) return Scan::Bad;
      if (ref == RefScan::Found) {
        pos_ = end;
        kind = TokenKind::Reference;
      } else if (IsDigit(c) || (c == '.' && pos_ + 1 < n_ && IsDigit(s_[pos_ + 1]))) {
        ScanNumber();
        kind = TokenKind::Number;
      } else if (IsNameStart(c)) {
        size_t i = pos_;
        while (i < n_ && IsNameChar(s_[i])) ++i;
        // Jan:Dec!B5, the sheets from Jan to Dec.
        if (i + 1 < n_ && s_[i] == ':' && IsNameStart(s_[i + 1])) {
          size_t j = i + 1;
          while (j < n_ && IsNameChar(s_[j])) ++j;
          if (j < n_ && s_[j] == '!') i = j;
        }
        if (i < n_ && s_[i] == '!') {
          if (!QualifiedBody(i + 1, t, kind)) return Scan::Bad;
        } else {
          std::string_view name = s_.substr(pos_, i - pos_);
          pos_ = i;
          if (pos_ < n_ && s_[pos_] == '(') kind = TokenKind::Function;
          else if (SameText(name, "TRUE") || SameText(name, "FALSE")) kind = TokenKind::Boolean;
          else kind = TokenKind::Name;
        }
      } else {
        return Scan::Bad;
      }
    }
    t.kind = kind;
    t.text = s_.substr(start, pos_ - start);
    if (kind != TokenKind::Space) {
      prevKind_ = kind;
      prevEnd_ = pos_;
    }
    return Scan::Token;
  }

  // The next reference, passing over the other tokens as Next does; Bad
  // where the text holds more than plain references, numbers, names, texts
  // and operators (a qualifier, an error value, the spill operator, or what
  // cannot stand), which Next reads then.
  Scan NextReference(Token& t) {
    while (pos_ < n_) {
      const char c = s_[pos_];
      switch (c) {
        case ' ': case '\n': case '\r': case '(': case ')': case ',': case '{': case '}': case ';': case '<':
        case '>': case '+': case '-': case '*': case '/': case '^': case '&': case '=': case '%': case ':':
        case '@':
          ++pos_;
          continue;
        case '"': {
          size_t i = pos_ + 1;
          for (;; ++i) {
            if (i >= n_) return Scan::Bad;
            if (s_[i] != '"') continue;
            if (i + 1 < n_ && s_[i + 1] == '"') ++i;
            else break;
          }
          pos_ = i + 1;
          continue;
        }
        case '#': case '\'': case '[': return Scan::Bad;
        default: break;
      }
      size_t end = 0;
      const RefScan ref = ScanReference(pos_, t, end);
      if (ref == RefScan::Bad) return Scan::Bad;
      if (ref == RefScan::Found) {
        t.kind = TokenKind::Reference;
        t.qualifierLength = 0;
        t.text = s_.substr(pos_, end - pos_);
        pos_ = end;
        return Scan::Token;
      }
      if (IsDigit(c) || (c == '.' && pos_ + 1 < n_ && IsDigit(s_[pos_ + 1]))) {
        ScanNumber();
        continue;
      }
      if (!IsNameStart(c)) return Scan::Bad;
      while (pos_ < n_ && IsNameChar(s_[pos_])) ++pos_;
      if (pos_ < n_ && s_[pos_] == '!') return Scan::Bad;
    }
    return Scan::End;
  }

 private:
  size_t ErrorLength(size_t p) const {
    for (const auto& e : vba::kErrorValues)
      if (StartsWithNoCase(s_, p, e.text)) return e.text.size();
    for (std::string_view e : vba::kLaterErrorTexts)
      if (StartsWithNoCase(s_, p, e)) return e.size();
    return 0;
  }

  // A reference ends where no name character, "(" (a function such as LOG10),
  // "!" or "[" follows.
  bool EndsHere(size_t i) const {
    return i >= n_ || !(IsNameChar(s_[i]) || s_[i] == '(' || s_[i] == '!' || s_[i] == '[' || s_[i] == '$');
  }

  // What follows "qualifier!": a reference, #REF!, a name or a function.
  bool QualifiedBody(size_t body, Token& t, TokenKind& kind) {
    t.qualifierLength = uint32_t(body - pos_);
    size_t end = 0;
    const RefScan ref = ScanReference(body, t, end);
    if (ref == RefScan::Bad) return false;
    if (ref == RefScan::Found) {
      pos_ = end;
      kind = TokenKind::Reference;
      return true;
    }
    if (StartsWithNoCase(s_, body, "#REF!")) {
      pos_ = body + 5;
      kind = TokenKind::Error;
      return true;
    }
    if (body < n_ && IsNameStart(s_[body])) {
      size_t i = body;
      while (i < n_ && IsNameChar(s_[i])) ++i;
      pos_ = i;
      kind = (i < n_ && s_[i] == '(') ? TokenKind::Function : TokenKind::Name;
      return true;
    }
    return false;
  }

  void ScanNumber() {
    while (pos_ < n_ && IsDigit(s_[pos_])) ++pos_;
    if (pos_ < n_ && s_[pos_] == '.') {
      ++pos_;
      while (pos_ < n_ && IsDigit(s_[pos_])) ++pos_;
    }
    if (pos_ < n_ && (s_[pos_] == 'E' || s_[pos_] == 'e')) {
      size_t i = pos_ + 1;
      if (i < n_ && (s_[i] == '+' || s_[i] == '-')) ++i;
      if (i < n_ && IsDigit(s_[i])) {
        while (i < n_ && IsDigit(s_[i])) ++i;
        pos_ = i;
      }
    }
  }

  // Digits as a number up to limit; limit + 1 when larger, 0 when none.
  size_t Digits(size_t i, int64_t limit, int64_t& value) const {
    value = 0;
    size_t start = i;
    while (i < n_ && IsDigit(s_[i])) {
      value = std::min(value * 10 + (s_[i] - '0'), limit + 1);
      ++i;
    }
    return i - start;
  }

  // 1: a reference from p to end; 0: none; -1: R1C1 syntax with numbers off
  // the sheet.
  RefScan ScanReference(size_t p, Token& t, size_t& end) const {
    return style_ == Style::A1 ? ScanA1(p, t, end) : ScanR1C1(p, t, end);
  }

  // The column the letters from j name, j moved past them: 0 for none, more
  // than three, or past the sheet's last (as ColumnNumber reads them).
  int32_t Letters(size_t& j) const {
    int32_t value = 0;
    const size_t from = j;
    for (; j < n_ && IsLetter(s_[j]); ++j)
      if (j - from < 3) value = value * 26 + (Upper(s_[j]) - 'A' + 1);
    return j == from || j - from > 3 || value > kMaxColumns ? 0 : value;
  }

  bool A1Cell(size_t& i, Coord& row, Coord& col) const {
    size_t j = i;
    col.absolute = j < n_ && s_[j] == '$';
    if (col.absolute) ++j;
    col.value = Letters(j);
    if (col.value == 0) return false;
    row.absolute = j < n_ && s_[j] == '$';
    if (row.absolute) ++j;
    int64_t v;
    size_t len = Digits(j, kMaxRows, v);
    if (len == 0 || v < 1 || v > kMaxRows) return false;
    row.value = int32_t(v);
    i = j + len;
    return true;
  }

  bool A1Line(size_t& i, bool columns, Coord& c) const {
    size_t j = i;
    c.absolute = j < n_ && s_[j] == '$';
    if (c.absolute) ++j;
    if (columns) {
      c.value = Letters(j);
      if (c.value == 0) return false;
    } else {
      int64_t v;
      size_t len = Digits(j, kMaxRows, v);
      if (len == 0 || v < 1 || v > kMaxRows) return false;
      c.value = int32_t(v);
      j += len;
    }
    i = j;
    return true;
  }

  RefScan ScanA1(size_t p, Token& t, size_t& end) const {
    // What follows the first letters or digits rules out most operands at
    // once: a cell needs a row after its letters, whole lines a ":".
    size_t k = p < n_ && s_[p] == '$' ? p + 1 : p;
    const size_t from = k;
    while (k < n_ && IsLetter(s_[k])) ++k;
    if (k > from) {
      if (k - from > 3 || k >= n_ || !(s_[k] == '$' || s_[k] == ':' || IsDigit(s_[k]))) return RefScan::None;
    } else {
      while (k < n_ && IsDigit(s_[k])) ++k;
      if (k == from || k >= n_ || s_[k] != ':') return RefScan::None;
    }
    size_t i = p;
    if (A1Cell(i, t.row1, t.col1)) {
      size_t j = i + 1;
      if (i < n_ && s_[i] == ':' && A1Cell(j, t.row2, t.col2) && EndsHere(j)) {
        t.shape = RefShape::Area;
        end = j;
        return RefScan::Found;
      }
      if (!EndsHere(i)) return RefScan::None;
      t.shape = RefShape::Cell;
      t.row2 = t.row1, t.col2 = t.col1;
      end = i;
      return RefScan::Found;
    }
    for (bool columns : {true, false}) {
      i = p;
      Coord& a = columns ? t.col1 : t.row1;
      Coord& b = columns ? t.col2 : t.row2;
      if (!A1Line(i, columns, a) || i >= n_ || s_[i] != ':') continue;
      size_t j = i + 1;
      if (!A1Line(j, columns, b) || !EndsHere(j)) continue;
      t.shape = columns ? RefShape::Columns : RefShape::Rows;
      end = j;
      return RefScan::Found;
    }
    return RefScan::None;
  }

  // One R1C1 side: the letter, then "[n]", a number or nothing. present stays
  // false when the letter is not there; returns false for broken syntax.
  bool R1C1Part(size_t& i, char letter, int32_t max, Coord& c, bool& present, bool& offSheet) const {
    present = false;
    if (i >= n_ || Upper(s_[i]) != letter) return true;
    size_t j = i + 1;
    c = Coord{};
    if (j < n_ && s_[j] == '[') {
      ++j;
      bool negative = false;
      if (j < n_ && (s_[j] == '-' || s_[j] == '+')) negative = s_[j++] == '-';
      int64_t v;
      size_t len = Digits(j, max, v);
      if (len == 0 || j + len >= n_ || s_[j + len] != ']') return false;
      if (v > max - 1) offSheet = true;
      c.value = int32_t(negative ? -std::min<int64_t>(v, max) : std::min<int64_t>(v, max));
      j += len + 1;
    } else if (j < n_ && IsDigit(s_[j])) {
      int64_t v;
      size_t len = Digits(j, max, v);
      if (v < 1 || v > max) offSheet = true;
      c.value = int32_t(std::min<int64_t>(v, max));
      c.absolute = true;
      j += len;
    }
    present = true;
    i = j;
    return true;
  }

  // Rows and columns parts of one side; false when neither is there.
  bool R1C1Side(size_t& i, Coord& row, Coord& col, bool& hasRow, bool& hasCol, bool& offSheet) const {
    size_t j = i;
    if (!R1C1Part(j, 'R', kMaxRows, row, hasRow, offSheet)) return false;
    if (!R1C1Part(j, 'C', kMaxColumns, col, hasCol, offSheet)) return false;
    if (!hasRow && !hasCol) return false;
    i = j;
    return true;
  }

  RefScan ScanR1C1(size_t p, Token& t, size_t& end) const {
    size_t i = p;
    bool hasRow, hasCol, offSheet = false;
    if (!R1C1Side(i, t.row1, t.col1, hasRow, hasCol, offSheet)) return RefScan::None;
    RefShape single = hasRow && hasCol ? RefShape::Cell : hasRow ? RefShape::Rows : RefShape::Columns;
    if (i < n_ && s_[i] == ':') {
      size_t j = i + 1;
      bool row2, col2, off2 = false;
      Coord r, c;
      if (R1C1Side(j, r, c, row2, col2, off2) && row2 == hasRow && col2 == hasCol && EndsHere(j)) {
        if (offSheet || off2) return RefScan::Bad;
        t.row2 = r, t.col2 = c;
        t.shape = single == RefShape::Cell ? RefShape::Area : single;
        end = j;
        return RefScan::Found;
      }
    }
    if (!EndsHere(i)) return RefScan::None;
    if (offSheet) return RefScan::Bad;
    t.shape = single;
    t.row2 = t.row1, t.col2 = t.col1;
    end = i;
    return RefScan::Found;
  }

  std::string_view s_;
  size_t n_;
  Style style_;
  size_t pos_ = 1;  // after the "="
  TokenKind prevKind_ = TokenKind::Operator;
  size_t prevEnd_ = 0;
};

// ---- writing references ----

// Writers into a buffer with room for what they write (20 digits and a
// sign, 3 letters), each giving the end of what it wrote.
char* PutInt(char* at, int64_t v) { return std::to_chars(at, at + 21, v).ptr; }

char* PutColumn(char* at, int32_t col) {
  char buf[4];
  int n = 4;
  while (col > 0 && n > 0) {
    buf[--n] = char('A' + (col - 1) % 26);
    col = (col - 1) / 26;
  }
  std::memcpy(at, buf + n, size_t(4 - n));
  return at + (4 - n);
}

void AppendInt(std::string& out, int64_t v) {
  char buf[24];
  out.append(buf, PutInt(buf, v));
}

// Positions of a reference: A1 semantics whatever the text's style.
struct Place {
  RefShape shape;
  Coord r1, c1, r2, c2;
};

void Normalize(Place& p) {
  if (p.r1.value > p.r2.value) std::swap(p.r1, p.r2);
  if (p.c1.value > p.c2.value) std::swap(p.c1, p.c2);
}

char* PutA1Cell(char* at, Coord row, Coord col) {
  if (col.absolute) *at++ = '$';
  at = PutColumn(at, col.value);
  if (row.absolute) *at++ = '$';
  return PutInt(at, row.value);
}

// A reference is written whole into one buffer, then appended once.
void AppendA1(std::string& out, const Place& p) {
  char buf[64];
  char* at = buf;
  switch (p.shape) {
    case RefShape::Cell:
      at = PutA1Cell(at, p.r1, p.c1);
      break;
    case RefShape::Area:
      at = PutA1Cell(at, p.r1, p.c1);
      *at++ = ':';
      at = PutA1Cell(at, p.r2, p.c2);
      break;
    case RefShape::Rows:
      if (p.r1.absolute) *at++ = '$';
      at = PutInt(at, p.r1.value);
      *at++ = ':';
      if (p.r2.absolute) *at++ = '$';
      at = PutInt(at, p.r2.value);
      break;
    case RefShape::Columns:
      if (p.c1.absolute) *at++ = '$';
      at = PutColumn(at, p.c1.value);
      *at++ = ':';
      if (p.c2.absolute) *at++ = '$';
      at = PutColumn(at, p.c2.value);
      break;
  }
  out.append(buf, at);
}

// c is in R1C1 terms: the number when absolute, else the offset.
void AppendR1C1Part(std::string& out, char letter, Coord c) {
  out += letter;
  if (c.absolute) {
    AppendInt(out, c.value);
  } else if (c.value != 0) {
    out += '[';
    AppendInt(out, c.value);
    out += ']';
  }
}

void AppendR1C1(std::string& out, RefShape shape, Coord r1, Coord c1, Coord r2, Coord c2) {
  switch (shape) {
    case RefShape::Cell:
      AppendR1C1Part(out, 'R', r1);
      AppendR1C1Part(out, 'C', c1);
      break;
    case RefShape::Area:
      AppendR1C1Part(out, 'R', r1);
      AppendR1C1Part(out, 'C', c1);
      out += ':';
      AppendR1C1Part(out, 'R', r2);
      AppendR1C1Part(out, 'C', c2);
      break;
    case RefShape::Rows:
      AppendR1C1Part(out, 'R', r1);
      if (r2 != r1) {
        out += ':';
        AppendR1C1Part(out, 'R', r2);
      }
      break;
    case RefShape::Columns:
      AppendR1C1Part(out, 'C', c1);
      if (c2 != c1) {
        out += ':';
        AppendR1C1Part(out, 'C', c2);
      }
      break;
  }
}

Place PlaceOfA1(const Token& t) {
  Place p{t.shape, t.row1, t.col1, t.row2, t.col2};
  Normalize(p);
  return p;
}

Coord ToPosition(Coord c, int32_t base, int32_t max, bool& ok) {
  if (c.absolute) return c;
  int64_t v = int64_t(base) + c.value;
  if (v < 1 || v > max) ok = false;
  return Coord{int32_t(std::clamp<int64_t>(v, 1, max)), false};
}

Coord ToOffset(Coord c, int32_t base) {
  return c.absolute ? c : Coord{int32_t(int64_t(c.value) - base), false};
}

// Copies the formula into out with each reference token rewritten by
// onRef(token, out), which returns false to refuse the whole text. Texts that
// are no formula come back as they are.
template <class OnRef>
bool RewriteInto(std::string_view formula, Style style, OnRef&& onRef, std::string& out) {
  out.clear();
  if (formula.empty() || formula[0] != '=') {
    out.append(formula);
    return true;
  }
  out.reserve(formula.size() + 16);
  Token t;
  size_t copied = 0;  // formula[0, copied) is in out
  if (style == Style::A1) {
    // Most texts hold nothing but plain references between what passes
    // through: those need no token of their own.
    Scanner quick(formula, style);
    Scan r;
    while ((r = quick.NextReference(t)) == Scan::Token) {
      const size_t start = size_t(t.text.data() - formula.data());
      out.append(formula.substr(copied, start - copied));
      if (!onRef(t, out)) return false;
      copied = start + t.text.size();
    }
    if (r == Scan::End) {
      out.append(formula.substr(copied));
      return true;
    }
    out.clear();
    copied = 0;
  }
  Scanner scanner(formula, style);
  for (Scan r; (r = scanner.Next(t)) != Scan::End;) {
    if (r == Scan::Bad) return false;
    if (t.kind != TokenKind::Reference) continue;
    size_t start = size_t(t.text.data() - formula.data());
    out.append(formula.substr(copied, start - copied));
    if (!onRef(t, out)) return false;
    copied = start + t.text.size();
  }
  out.append(formula.substr(copied));
  return true;
}

template <class OnRef>
std::optional<std::string> Rewrite(std::string_view formula, Style style, OnRef&& onRef) {
  std::string out;
  if (!RewriteInto(formula, style, std::forward<OnRef>(onRef), out)) return std::nullopt;
  return out;
}

int32_t Saturate(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// One cell's row or column after the edit; false when it was deleted or pushed
// off the sheet.
bool AdjustPoint(int32_t& v, bool insert, int64_t first, int64_t count, int32_t max) {
  if (insert) {
    if (v < first) return true;
    if (v + count > max) return false;
    v = int32_t(v + count);
    return true;
  }
  int64_t last = first + count - 1;
  if (v < first) return true;
  if (v <= last) return false;
  v = int32_t(v - count);
  return true;
}

}  // namespace

bool AdjustSpan(int32_t& a, int32_t& b, bool insert, int64_t first, int64_t count, int32_t max) {
  if (insert) {
    int64_t na = a, nb = b;
    if (a >= first) na += count, nb += count;
    else if (b >= first) nb += count;
    if (na > max) return false;
    a = int32_t(na);
    b = int32_t(std::min<int64_t>(nb, max));
    return true;
  }
  int64_t last = first + count - 1;
  if (a >= first && b <= last) return false;
  auto moved = [&](int32_t v, bool start) -> int32_t {
    if (v < first) return v;
    if (v > last) return int32_t(v - count);
    return int32_t(start ? first : first - 1);
  };
  int32_t na = moved(a, true), nb = moved(b, false);
  a = na, b = nb;
  return true;
}

namespace {

// Validity of an array constant after its "{": constants separated by "," and
// ";", rows of equal length, then "}".
bool ArrayConstant(Scanner& scanner) {
  Token t;
  int columns = -1, count = 0;
  while (true) {
    Scan r;
    while ((r = scanner.Next(t)) == Scan::Token && t.kind == TokenKind::Space) {
    }
    if (r != Scan::Token) return false;
    if (t.kind == TokenKind::Operator && (t.text == "-" || t.text == "+")) {
      if (scanner.Next(t) != Scan::Token || t.kind != TokenKind::Number) return false;
    } else if (!(t.kind == TokenKind::Number || t.kind == TokenKind::Text || t.kind == TokenKind::Boolean ||
                 (t.kind == TokenKind::Error && t.qualifierLength == 0))) {
      return false;
    }
    ++count;
    while ((r = scanner.Next(t)) == Scan::Token && t.kind == TokenKind::Space) {
    }
    if (r != Scan::Token) return false;
    if (t.kind == TokenKind::Comma) continue;
    if (t.kind != TokenKind::ArrayRow && t.kind != TokenKind::ArrayClose) return false;
    if (columns >= 0 && count != columns) return false;
    columns = count;
    count = 0;
    if (t.kind == TokenKind::ArrayClose) return true;
  }
}

}  // namespace

std::optional<std::vector<Token>> Tokenize(std::string_view formula, Style style) {
  if (formula.empty() || formula[0] != '=') return std::nullopt;
  std::vector<Token> tokens;
  tokens.reserve(formula.size() / 3 + 1);
  Scanner scanner(formula, style);
  Token t;
  for (Scan r; (r = scanner.Next(t)) != Scan::End;) {
    if (r == Scan::Bad) return std::nullopt;
    tokens.push_back(t);
  }
  return tokens;
}

// A token that begins an operand: two of them with only blanks between are an
// intersection, with nothing between they cannot stand.
static bool StartsOperand(TokenKind kind) {
  switch (kind) {
    case TokenKind::Number:
    case TokenKind::Text:
    case TokenKind::Boolean:
    case TokenKind::Error:
    case TokenKind::Reference:
    case TokenKind::Name:
    case TokenKind::Function:
    case TokenKind::Open:
    case TokenKind::ArrayOpen: return true;
    default: return false;
  }
}

bool IsValidFormula(std::string_view formula, Style style) {
  if (formula.empty() || formula[0] != '=') return false;
  Scanner scanner(formula, style);
  Token t;
  std::string groups;  // 'f' a function's arguments, 'p' parentheses
  bool expectOperand = true;
  bool emptyArgumentOk = false;  // just after a function's "(" or ","
  bool space = false;
  bool function = false;
  Scan r;
  while ((r = scanner.Next(t)) == Scan::Token) {
    if (t.kind == TokenKind::Space) {
      space = true;
      continue;
    }
    // Two operands with blanks between are an intersection.
    if (StartsOperand(t.kind) && !expectOperand && !space) return false;
    switch (t.kind) {
      case TokenKind::Number:
      case TokenKind::Text:
      case TokenKind::Boolean:
      case TokenKind::Error:
      case TokenKind::Reference:
      case TokenKind::Name:
        expectOperand = false;
        break;
      case TokenKind::Function:
        function = true;
        expectOperand = true;  // until its ")"
        break;
      case TokenKind::Open:
        groups += function ? 'f' : 'p';
        emptyArgumentOk = function;
        function = false;
        expectOperand = true;
        space = false;
        continue;
      case TokenKind::ArrayOpen:
        if (!ArrayConstant(scanner)) return false;
        expectOperand = false;
        break;
      case TokenKind::Close:
        if (groups.empty()) return false;
        if (expectOperand && !(groups.back() == 'f' && emptyArgumentOk)) return false;
        groups.pop_back();
        expectOperand = false;
        break;
      case TokenKind::Comma:
        if (groups.empty()) return false;
        if (groups.back() == 'f') {
          if (expectOperand && !emptyArgumentOk) return false;
          expectOperand = true;
          emptyArgumentOk = true;
          space = false;
          continue;
        }
        if (expectOperand) return false;  // a union needs two operands
        expectOperand = true;
        break;
      case TokenKind::Operator:
        if (t.text == "%" || t.text == "#") {
          if (expectOperand) return false;
        } else if (expectOperand) {
          if (t.text != "+" && t.text != "-" && t.text != "@") return false;
        } else {
          if (t.text == "@") return false;
          expectOperand = true;
        }
        break;
      case TokenKind::ArrayClose:
      case TokenKind::ArrayRow:
      case TokenKind::Space:
        return false;
    }
    if (t.kind != TokenKind::Function) function = false;
    emptyArgumentOk = false;
    space = false;
  }
  return r == Scan::End && !expectOperand && groups.empty();
}

namespace {

std::optional<std::string> NormalizeKeeping(std::string_view a1Formula, std::vector<Token>* tokens) {
  if (tokens) tokens->clear();
  if (a1Formula.empty() || a1Formula[0] != '=') return std::string(a1Formula);
  std::string out;
  out.reserve(a1Formula.size());
  out += '=';
  Scanner scanner(a1Formula, Style::A1);
  Token t;
  for (Scan r; (r = scanner.Next(t)) != Scan::End;) {
    if (r == Scan::Bad) return std::nullopt;
    if (tokens) tokens->push_back(t);
    switch (t.kind) {
      case TokenKind::Reference:
        out.append(t.text.substr(0, t.qualifierLength));
        AppendA1(out, PlaceOfA1(t));
        break;
      case TokenKind::Function:
      case TokenKind::Boolean:
      case TokenKind::Error: {
        // The qualifier of Sheet1!#REF! or Book.xls!MyFunc keeps its case.
        out.append(t.text.substr(0, t.qualifierLength));
        for (char c : t.text.substr(t.qualifierLength)) out += Upper(c);
        break;
      }
      default:
        out.append(t.text);
        break;
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> Normalize(std::string_view a1Formula) { return NormalizeKeeping(a1Formula, nullptr); }

std::optional<std::string> Normalize(std::string_view a1Formula, std::vector<Token>& tokens) {
  return NormalizeKeeping(a1Formula, &tokens);
}

std::optional<std::string> ToR1C1(std::string_view a1Formula, int32_t row, int32_t column) {
  return Rewrite(a1Formula, Style::A1, [&](const Token& t, std::string& out) {
    Place p = PlaceOfA1(t);
    out.append(t.text.substr(0, t.qualifierLength));
    AppendR1C1(out, p.shape, ToOffset(p.r1, row), ToOffset(p.c1, column), ToOffset(p.r2, row),
               ToOffset(p.c2, column));
    return true;
  });
}

std::optional<std::string> ToA1(std::string_view r1c1Formula, int32_t row, int32_t column) {
  return Rewrite(r1c1Formula, Style::R1C1, [&](const Token& t, std::string& out) {
    bool ok = true;
    Place p{t.shape, ToPosition(t.row1, row, kMaxRows, ok), ToPosition(t.col1, column, kMaxColumns, ok),
            ToPosition(t.row2, row, kMaxRows, ok), ToPosition(t.col2, column, kMaxColumns, ok)};
    // The unused sides of whole rows or columns are offset 0, always on the sheet.
    if (!ok) return false;
    Normalize(p);
    out.append(t.text.substr(0, t.qualifierLength));
    AppendA1(out, p);
    return true;
  });
}

std::optional<std::string> MoveFormula(std::string_view a1Formula, int32_t rows, int32_t columns) {
  return Rewrite(a1Formula, Style::A1, [&](const Token& t, std::string& out) {
    Place p{t.shape, t.row1, t.col1, t.row2, t.col2};
    bool ok = true;
    auto move = [&](Coord& c, int32_t by, int32_t max) {
      if (c.absolute) return;
      int64_t v = int64_t(c.value) + by;
      if (v < 1 || v > max) ok = false;
      else c.value = int32_t(v);
    };
    if (t.shape != RefShape::Columns) move(p.r1, rows, kMaxRows), move(p.r2, rows, kMaxRows);
    if (t.shape != RefShape::Rows) move(p.c1, columns, kMaxColumns), move(p.c2, columns, kMaxColumns);
    if (!ok) {
      out += "#REF!";
      return true;
    }
    Normalize(p);
    out.append(t.text.substr(0, t.qualifierLength));
    AppendA1(out, p);
    return true;
  });
}

bool AdjustReferences(std::string_view a1Formula, const SheetEdit& edit, std::string_view formulaSheet,
                      std::string_view formulaBook, std::string& out) {
  if (edit.first < 1 || edit.count < 1) {
    out.assign(a1Formula);
    return true;
  }
  const bool rows = edit.kind == SheetEdit::InsertRows || edit.kind == SheetEdit::DeleteRows;
  const bool insert = edit.kind == SheetEdit::InsertRows || edit.kind == SheetEdit::InsertColumns;
  const int32_t max = rows ? kMaxRows : kMaxColumns;
  const bool ownSheetEdited = SameText(formulaSheet, edit.sheet) && SameText(formulaBook, edit.book);
  return RewriteInto(a1Formula, Style::A1, [&](const Token& t, std::string& text) {
    bool edited = ownSheetEdited;
    if (t.qualifierLength > 0) {
      auto q = ParseQualifier(t.Qualifier());
      edited = q && q->path.empty() && SameText(q->book.empty() ? formulaBook : q->book, edit.book) &&
               SameText(q->sheet.empty() ? formulaSheet : q->sheet, edit.sheet);
    }
    if (!edited || t.shape == (rows ? RefShape::Columns : RefShape::Rows)) {
      text.append(t.text);
      return true;
    }
    Place p = PlaceOfA1(t);
    Coord& a = rows ? p.r1 : p.c1;
    Coord& b = rows ? p.r2 : p.c2;
    bool kept;
    if (t.shape == RefShape::Cell) {
      kept = AdjustPoint(a.value, insert, edit.first, edit.count, max);
      b = a;
    } else {
      kept = AdjustSpan(a.value, b.value, insert, edit.first, edit.count, max);
    }
    text.append(t.text.substr(0, t.qualifierLength));
    if (kept) AppendA1(text, p);
    else text += "#REF!";
    return true;
  }, out);
}

std::optional<std::string> AdjustReferences(std::string_view a1Formula, const SheetEdit& edit,
                                            std::string_view formulaSheet, std::string_view formulaBook) {
  std::string out;
  if (!AdjustReferences(a1Formula, edit, formulaSheet, formulaBook, out)) return std::nullopt;
  return out;
}

std::string ShiftReferences(std::string_view r1c1Text, int32_t rows, int32_t columns) {
  auto shifted = Rewrite(r1c1Text, Style::R1C1, [&](const Token& t, std::string& out) {
    auto shift = [](Coord c, int32_t by) {
      if (!c.absolute) c.value = Saturate(int64_t(c.value) + by);
      return c;
    };
    out.append(t.text.substr(0, t.qualifierLength));
    AppendR1C1(out, t.shape, shift(t.row1, rows), shift(t.col1, columns), shift(t.row2, rows),
               shift(t.col2, columns));
    return true;
  });
  return shifted ? std::move(*shifted) : std::string(r1c1Text);
}

std::vector<FormulaReference> ListReferences(std::string_view a1Formula) {
  std::vector<FormulaReference> list;
  auto tokens = Tokenize(a1Formula, Style::A1);
  if (!tokens) return list;
  for (const Token& t : *tokens) {
    FormulaReference ref;
    if (t.kind == TokenKind::Reference) {
      ref.kind = FormulaReference::Kind::Range;
      Place p = PlaceOfA1(t);
      switch (t.shape) {
        case RefShape::Cell:
        case RefShape::Area:
          ref.rect = {p.r1.value, p.c1.value, p.r2.value, p.c2.value};
          break;
        case RefShape::Rows:
          ref.rect = {p.r1.value, 1, p.r2.value, kMaxColumns};
          break;
        case RefShape::Columns:
          ref.rect = {1, p.c1.value, kMaxRows, p.c2.value};
          break;
      }
      ref.include = true;
    } else if (t.kind == TokenKind::Name) {
      ref.kind = FormulaReference::Kind::Name;
      ref.include = true;
    } else if (t.kind == TokenKind::Error && t.qualifierLength > 0) {
      ref.kind = FormulaReference::Kind::Broken;
    } else {
      continue;
    }
    ref.text.assign(t.text);
    if (t.qualifierLength > 0) {
      if (auto q = ParseQualifier(t.Qualifier())) {
        ref.path = std::move(q->path);
        ref.book = std::move(q->book);
        ref.sheet = std::move(q->sheet);
      } else {
        ref.sheet.assign(t.Qualifier());
      }
    }
    list.push_back(std::move(ref));
  }
  return list;
}

}  // namespace excel::formula
