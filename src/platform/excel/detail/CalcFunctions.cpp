#include "platform/excel/detail/CalcFunctions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/excel/FormulaText.h"
#include "platform/excel/detail/CalcEngine.h"
#include "platform/excel/detail/CalcText.h"
#include "platform/vba/DateTime.h"
#include "platform/vba/ErrorValues.h"

namespace excel::calc {

namespace {

using vba::xlErr::Div0;
using vba::xlErr::NA;
using vba::xlErr::Num;
using vba::xlErr::Ref;


calc::Value Err(int32_t code) { return calc::Value::Err(code); }

// --- Reading arguments.

// A number argument; false with the error to return, by its code (an
// error's own value is nothing but its code), so that no value is made
// before one is needed.
bool NumberArg(Args& a, size_t i, double& out, int32_t& error) {
  if (a.NumberLeaf(i, out)) return true;
  const calc::Value v = a.Scalar(i);
  if (v.kind == Kind::Number) {
    out = v.number;
    return true;
  }
  Number n = ToNumber(v);
  if (n.error) {
    error = n.error->error;
    return false;
  }
  out = n.value;
  return true;
}

bool NumberArg(Args& a, size_t i, double fallback, double& out, int32_t& error) {
  if (a.Missing(i)) {
    out = fallback;
    return true;
  }
  return NumberArg(a, i, out, error);
}

// The same with the error to return in err.
bool NumberArg(Args& a, size_t i, double& out, calc::Value& err) {
  int32_t error = 0;
  if (NumberArg(a, i, out, error)) return true;
  err = calc::Value::Err(error);
  return false;
}

bool NumberArg(Args& a, size_t i, double fallback, double& out, calc::Value& err) {
  int32_t error = 0;
  if (NumberArg(a, i, fallback, out, error)) return true;
  err = calc::Value::Err(error);
  return false;
}

bool TextArg(Args& a, size_t i, std::string& out, calc::Value& err) {
  Text t = ToText(a.Scalar(i));
  if (t.error) {
    err = *t.error;
    return false;
  }
  out = std::move(t.value);
  return true;
}

// The numbers of the arguments as SUM, AVERAGE, MIN and MAX take them: in
// references and arrays only numbers count and errors are returned; typed
// directly, Booleans and texts that read as numbers count too, other texts
// are #VALUE!. COUNT (counting) skips what is no number, errors included.
struct Numbers {
  std::vector<double> values;
  std::optional<calc::Value> error;
};

// Each such number in turn to take(double); the code of the error to
// return, if any (an error's value is nothing but its code).
template <class Take>
std::optional<int32_t> ForEachNumber(Args& a, size_t from, bool counting, Take&& take) {
  std::optional<int32_t> error;
  for (size_t i = from; i < a.Count() && !error; ++i) {
    if (a.Missing(i)) {
      take(0.0);
      continue;
    }
    auto item = [&](const calc::Value& x) {
      if (x.kind == Kind::Number) take(x.number);
      else if (x.IsError() && !counting) error = x.error;
      return !error;
    };
    // A cell holding a number is taken as it is stored.
    auto cells = [&](const Area& area) {
      a.Ev().ForEachFilledCell(area, [&](int32_t, int32_t, const Cell& cell) {
        double x;
        if (!NumberOf(cell.value, x)) return item(FromVariant(cell.value));
        take(x);
        return true;
      });
    };
    if (Area written; a.Reference(i, written)) {
      cells(written);
      continue;
    }
    const calc::Value v = a.Get(i);
    if (v.IsRef()) {
      for (const Area& area : v.AreaList()) cells(area);
    } else if (v.kind == Kind::Array) {
      for (const auto& x : v.array->items)
        if (!item(x)) break;
    } else if (v.IsError()) {
      if (!counting) error = v.error;
    } else {
      Number n = ToNumber(v);
      if (!n.error) take(n.value);
      else if (!counting) error = n.error->error;
    }
  }
  return error;
}

Numbers CollectNumbers(Args& a, size_t from = 0, bool counting = false) {
  Numbers out;
  constexpr size_t kFirstRoom = 16;
  out.values.reserve(kFirstRoom);
  if (const auto error = ForEachNumber(a, from, counting, [&](double x) { out.values.push_back(x); }))
    out.error = Err(*error);
  return out;
}

// Every value of an argument, for COUNTA, AND and OR: filled cells of a
// reference, items of an array, or the value itself (direct says which).
template <class Visit>
bool ForEachValue(Args& a, size_t i, Visit&& visit) {
  const calc::Value v = a.Get(i);
  if (v.IsRef()) {
    bool going = true;
    for (const Area& area : v.AreaList())
      if (going)
        a.Ev().ForEachFilled(area, [&](int32_t, int32_t, const calc::Value& item) {
          going = visit(item, false);
          return going;
        });
    return going;
  }
  if (v.kind == Kind::Array) {
    for (const auto& item : v.array->items)
      if (!visit(item, false)) return false;
    return true;
  }
  return visit(v, true);
}

// --- Criteria of SUMIF and COUNTIF: "5", ">=5", "<>x", "a*", TRUE ...

bool Wildcard(std::string_view pattern, std::string_view text) {
  auto lower = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
  size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '~' && p + 1 < pattern.size()) {
      if (lower(pattern[p + 1]) == lower(text[t])) {
        p += 2;
        ++t;
        continue;
      }
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
      continue;
    } else if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(text[t]))) {
      ++p;
      ++t;
      continue;
    }
    if (star == std::string_view::npos) return false;
    p = star + 1;
    t = ++mark;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool HasWildcard(std::string_view s) { return s.find_first_of("*?~") != std::string_view::npos; }

// One criterion as SUMIF, COUNTIF and the *IFS functions read it: an
// operator ("=" when none) before a number, a date, a Boolean, an error or a
// text with wildcards. Equality matches a number with texts that read as it
// ("1" and 1 alike); the other operators compare like with like. A
// reference to an empty cell is the criterion 0.
class Criterion {
 public:
  explicit Criterion(const calc::Value& criteria) {
    if (criteria.kind != Kind::Text) {
      operand_ = criteria.kind == Kind::Empty ? calc::Value::Num(0) : criteria;
      return;
    }
    std::string_view s = criteria.text;
    constexpr std::pair<std::string_view, Relation> kOperators[] = {
        {"<=", Relation::LessEqual}, {">=", Relation::GreaterEqual}, {"<>", Relation::NotEqual},
        {"<", Relation::Less},       {">", Relation::Greater},       {"=", Relation::Equal}};
    for (const auto& [text, relation] : kOperators)
      if (s.substr(0, text.size()) == text) {
        relation_ = relation;
        bare_ = false;
        s.remove_prefix(text.size());
        break;
      }
    const calc::Value text = calc::Value::Str(std::string(s));
    if (s.empty()) {
      operand_ = text;
    } else if (Number n = ToNumber(text); !n.error) {
      operand_ = calc::Value::Num(n.value);
    } else if (Logical b = ToLogical(text); !b.error) {
      operand_ = calc::Value::Bool(b.value);
    } else if (auto code = vba::ErrorValueCode(s)) {
      operand_ = calc::Value::Err(*code);
    } else {
      operand_ = text;
      wildcards_ = HasWildcard(s);
    }
  }

  bool Matches(const calc::Value& cell) const {
    if (operand_.kind == Kind::Text && operand_.text.empty()) {
      // "" blank cells and empty texts, "=" blank cells only, "<>" anything filled.
      const bool blank = cell.kind == Kind::Empty || (cell.kind == Kind::Text && cell.text.empty());
      return relation_ == Relation::NotEqual ? cell.kind != Kind::Empty
             : relation_ == Relation::Equal && !bare_ ? cell.kind == Kind::Empty
                                                      : blank;
    }
    switch (relation_) {
      case Relation::Equal: return Equal(cell);
      case Relation::NotEqual: return !Equal(cell);
      default: break;
    }
    if (cell.kind != operand_.kind || cell.kind == Kind::Error) return false;
    const int c = Compare(cell, operand_);
    switch (relation_) {
      case Relation::Less: return c < 0;
      case Relation::Greater: return c > 0;
      case Relation::LessEqual: return c <= 0;
      default: return c >= 0;
    }
  }

  // Whether an empty cell matches, so that the cells left out of a
  // reference can be counted without being visited.
  bool MatchesEmpty() const { return Matches(calc::Value{}); }

 private:
  enum class Relation : uint8_t { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };

  bool Equal(const calc::Value& cell) const {
    switch (operand_.kind) {
      case Kind::Text:
        if (cell.kind != Kind::Text) return false;
        return wildcards_ ? Wildcard(operand_.text, cell.text) : Compare(cell, operand_) == 0;
      case Kind::Error: return cell.IsError() && cell.error == operand_.error;
      case Kind::Number:
        if (cell.kind == Kind::Text) {
          Number n = ToNumber(cell);
          return !n.error && Compare(calc::Value::Num(n.value), operand_) == 0;
        }
        return cell.kind == Kind::Number && Compare(cell, operand_) == 0;
      default: return cell.kind == operand_.kind && Compare(cell, operand_) == 0;
    }
  }

  Relation relation_ = Relation::Equal;
  bool bare_ = true;  // no operator written
  bool wildcards_ = false;
  calc::Value operand_;
};

// --- Lookups.

// Calls visit(position, value) for the filled items of the first row or
// column of v in order (position 0-based), reading a reference's cells where
// they are stored; visit returns false to stop.
template <class Visit>
void ForEachInLine(Args& a, const calc::Value& v, bool byRow, Visit&& visit) {
  if (v.IsRef()) {
    const Rect& r = v.area.rect;
    const Rect line = byRow ? Rect{r.top, r.left, r.top, r.right} : Rect{r.top, r.left, r.bottom, r.left};
    a.Ev().ForEachFilled(Area{v.area.sheet, line}, [&](int32_t row, int32_t column, const calc::Value& item) {
      return visit(byRow ? column - r.left : row - r.top, item);
    });
  } else if (v.kind == Kind::Array) {
    const Matrix& m = *v.array;
    const int32_t n = byRow ? m.columns : m.rows;
    for (int32_t k = 0; k < n; ++k) {
      const calc::Value& item = byRow ? m.At(0, k) : m.At(k, 0);
      if (item.kind != Kind::Empty && !visit(k, item)) return;
    }
  } else {
    visit(0, v);
  }
}

int32_t Rows(const calc::Value& v) {
  return v.IsRef() ? v.area.rect.Rows() : v.kind == Kind::Array ? v.array->rows : 1;
}
int32_t Columns(const calc::Value& v) {
  return v.IsRef() ? v.area.rect.Columns() : v.kind == Kind::Array ? v.array->columns : 1;
}

bool SameRank(const calc::Value& a, const calc::Value& b) {
  auto rank = [](Kind k) { return k == Kind::Number ? 0 : k == Kind::Text ? 1 : k == Kind::Boolean ? 2 : 3; };
  return rank(a.kind) == rank(b.kind);
}

// The position of lookup in the line: exact (0, wildcards for texts),
// largest not above it in ascending order (1), smallest not below it in
// descending order (-1). -1 when there is none.
int32_t Find(Args& a, const calc::Value& within, bool byRow, const calc::Value& lookup, int type) {
  int32_t best = -1;
  const bool wildcards = type == 0 && lookup.kind == Kind::Text && HasWildcard(lookup.text);
  if (type == 0 && !wildcards && within.IsRef() && !byRow) {
    const Rect& r = within.area.rect;
    if (auto at = a.Ev().Calc().FindExact(Area{within.area.sheet, Rect{r.top, r.left, r.bottom, r.left}}, lookup))
      return *at;
  }
  ForEachInLine(a, within, byRow, [&](int32_t pos, const calc::Value& item) {
    if (!SameRank(item, lookup)) return true;
    if (type == 0) {
      const bool match = wildcards ? item.kind == Kind::Text && Wildcard(lookup.text, item.text)
                                   : Compare(item, lookup) == 0;
      if (match) best = pos;
      return !match;
    }
    const int c = Compare(item, lookup);
    if (type > 0 ? c > 0 : c < 0) return false;
    best = pos;
    return true;
  });
  return best;
}

calc::Value ItemAt(Args& a, const calc::Value& table, int32_t row, int32_t column) {
  if (table.IsRef())
    return a.Ev().CellAt(table.area, table.area.rect.top + row, table.area.rect.left + column);
  if (table.kind == Kind::Array) return table.array->At(row, column);
  return table;
}

calc::Value Lookup(Args& a, bool vertical) {
  // An exact VLOOKUP of a number in a table written as a reference is read
  // without values made.
  double x, nth;
  Area written;
  bool near;
  if (vertical && a.NumberIn(0, x) && a.Reference(1, written) && a.NumberLeaf(2, nth) && a.TruthLeaf(3, near) &&
      !near) {
    const Rect& r = written.rect;
    const int32_t n = int32_t(std::trunc(nth));
    if (n < 1) return Err(vba::xlErr::Value);
    if (n > r.Columns()) return Err(Ref);
    if (const auto at = a.Ev().Calc().FindExact(Area{written.sheet, Rect{r.top, r.left, r.bottom, r.left}}, x))
      return *at < 0 ? Err(NA) : a.Ev().CellAt(written, r.top + *at, r.left + n - 1);
  }
  const calc::Value lookup = a.Scalar(0);
  if (lookup.IsError()) return lookup;
  const calc::Value table = a.Get(1);
  if (table.IsError()) return table;
  if (table.IsRef() && table.more) return Err(Ref);
  double index;
  calc::Value err;
  if (!NumberArg(a, 2, index, err)) return err;
  const int32_t k = int32_t(std::trunc(index));
  if (k < 1) return Err(vba::xlErr::Value);
  if (k > (vertical ? Columns(table) : Rows(table))) return Err(Ref);
  bool approximate = true;
  if (!a.Missing(3)) {
    Logical l = ToLogical(a.Scalar(3));
    if (l.error) return *l.error;
    approximate = l.value;
  }
  const int32_t at = Find(a, table, !vertical, lookup, approximate ? 1 : 0);
  if (at < 0) return Err(NA);
  return vertical ? ItemAt(a, table, at, k - 1) : ItemAt(a, table, k - 1, at);
}

// --- Rounding, on the number as Excel sees it (DecimalView).

calc::Value Rounded(Args& a, int mode) {  // 0 half away from zero, 1 up, -1 down
  double x, digits;
  calc::Value err;
  if (!NumberArg(a, 0, x, err) || !NumberArg(a, 1, digits, err)) return err;
  const int d = int(std::trunc(digits));
  if (d > 15 || d < -15) return calc::Value::Num(d > 0 ? x : 0);
  const double scale = std::pow(10.0, std::abs(d));
  double y = d >= 0 ? DecimalView(x * scale) : DecimalView(x / scale);
  const double m = std::fabs(y);
  double r = mode == 0 ? std::floor(m + 0.5) : mode > 0 ? std::ceil(m) : std::floor(m);
  r = std::copysign(r, y);
  return NumberResult(d >= 0 ? r / scale : r * scale);
}

// --- The functions.

double Total(const std::vector<double>& values) {
  double s = 0;
  for (double v : values) s += v;
  return s;
}

// AVERAGE and MAX of numbers gathered; none is #DIV/0! and 0.
calc::Value MeanOf(const std::vector<double>& v) {
  return v.empty() ? Err(Div0) : NumberResult(Total(v) / double(v.size()));
}
template <bool Largest>
calc::Value ExtremeOf(const std::vector<double>& v) {
  if (v.empty()) return calc::Value::Num(0);
  return calc::Value::Num(Largest ? *std::max_element(v.begin(), v.end()) : *std::min_element(v.begin(), v.end()));
}

// Added as they come, in the order Total adds them, with nothing gathered.
calc::Value Sum(Args& a) {
  double s = 0;
  if (const auto error = ForEachNumber(a, 0, false, [&](double x) { s += x; })) return Err(*error);
  return NumberResult(s);
}

calc::Value SumProduct(Args& a) {
  std::vector<Matrix> arrays;
  for (size_t i = 0; i < a.Count(); ++i) {
    calc::Value v = a.Get(i);
    if (v.IsError()) return v;
    arrays.push_back(a.Ev().ToMatrix(v));
    if (arrays.back().rows != arrays.front().rows || arrays.back().columns != arrays.front().columns)
      return Err(vba::xlErr::Value);
  }
  double total = 0;
  const size_t n = arrays.front().items.size();
  for (size_t k = 0; k < n; ++k) {
    double p = 1;
    for (const Matrix& m : arrays) {
      const calc::Value& item = m.items[k];
      if (item.IsError()) return item;
      p *= item.kind == Kind::Number ? item.number : 0;
    }
    total += p;
  }
  return NumberResult(total);
}

// A range argument of the criteria functions: one block of cells.
bool RangeArg(Args& a, size_t i, calc::Value& out, calc::Value& err) {
  out = a.Get(i);
  if (out.IsError()) {
    err = out;
    return false;
  }
  if (!out.IsRef() || out.more) {
    err = Err(vba::xlErr::Value);
    return false;
  }
  return true;
}

// The criteria of SUMIFS, COUNTIFS and the like, each range of the same
// shape, and the positions (from the ranges' top left) where all match.
class CriteriaSet {
 public:
  struct Pair {
    Area area;
    Criterion criterion;
  };

  // The pairs from argument first on; false with the error in err.
  bool Read(Args& a, size_t first, std::optional<Rect> shape, calc::Value& err) {
    for (size_t i = first; i + 1 < a.Count(); i += 2) {
      calc::Value range;
      if (!RangeArg(a, i, range, err)) return false;
      const Rect& r = range.area.rect;
      if (!shape) shape = r;
      if (r.Rows() != shape->Rows() || r.Columns() != shape->Columns()) {
        err = Err(vba::xlErr::Value);
        return false;
      }
      Add(range.area, Criterion(a.Scalar(i + 1)));
    }
    return true;
  }

  void Add(const Area& area, Criterion criterion) { pairs_.push_back(Pair{area, std::move(criterion)}); }

  bool MatchesAt(Evaluator& ev, int32_t dr, int32_t dc, size_t skip = SIZE_MAX) const {
    for (size_t k = 0; k < pairs_.size(); ++k)
      if (k != skip && !pairs_[k].criterion.Matches(
                           ev.CellAt(pairs_[k].area, pairs_[k].area.rect.top + dr, pairs_[k].area.rect.left + dc)))
        return false;
    return true;
  }

  // Visits each position where every criterion matches; visit returns false
  // to stop. Only the filled cells of one range are read when its criterion
  // cannot match an empty cell; otherwise positions past every range's last
  // filled cell are counted in one go (gap).
  template <class Visit>
  void ForEachMatch(Evaluator& ev, Visit&& visit, double* gap = nullptr) const {
    if (pairs_.empty()) return;
    for (size_t k = 0; k < pairs_.size(); ++k) {
      if (pairs_[k].criterion.MatchesEmpty()) continue;
      const Area& lead = pairs_[k].area;
      ev.ForEachFilled(lead, [&](int32_t row, int32_t column, const calc::Value& item) {
        const int32_t dr = row - lead.rect.top, dc = column - lead.rect.left;
        if (!pairs_[k].criterion.Matches(item) || !MatchesAt(ev, dr, dc, k)) return true;
        return visit(dr, dc);
      });
      return;
    }
    const Rect& shape = pairs_.front().area.rect;
    int32_t rows = 0, columns = 0;
    for (const Pair& p : pairs_) {
      if (!p.area.sheet) continue;
      rows = std::max(rows, std::clamp(p.area.sheet->LastRow() - p.area.rect.top + 1, 0, shape.Rows()));
      columns = std::max(columns, std::clamp(p.area.sheet->LastColumn() - p.area.rect.left + 1, 0, shape.Columns()));
    }
    for (int32_t dr = 0; dr < rows; ++dr)
      for (int32_t dc = 0; dc < columns; ++dc)
        if (MatchesAt(ev, dr, dc) && !visit(dr, dc)) return;
    if (gap) *gap = double(shape.Count() - int64_t(rows) * columns);
  }

 private:
  std::vector<Pair> pairs_;
};

// What SUMIFS, AVERAGEIFS, MAXIFS and MINIFS gather from the cells of the
// first range where every criterion matches: numbers only, the first error
// met returned.
struct Matched {
  std::vector<double> values;
  std::optional<calc::Value> error;
};

Matched MatchedNumbers(Args& a, const Area& values, const CriteriaSet& criteria) {
  Matched out;
  Evaluator& ev = a.Ev();
  criteria.ForEachMatch(ev, [&](int32_t dr, int32_t dc) {
    const calc::Value item = ev.CellAt(values, values.rect.top + dr, values.rect.left + dc);
    if (item.IsError()) out.error = item;
    else if (item.kind == Kind::Number) out.values.push_back(item.number);
    return !out.error;
  });
  return out;
}

// SUMIF(range, criteria, [sum range]): the sum range has the criteria
// range's shape from its own first cell.
calc::Value SumIf(Args& a) {
  calc::Value range, sums, err;
  if (!RangeArg(a, 0, range, err)) return err;
  CriteriaSet criteria;
  criteria.Add(range.area, Criterion(a.Scalar(1)));
  if (a.Missing(2)) sums = range;
  else if (!RangeArg(a, 2, sums, err)) return err;
  const Rect& r = range.area.rect;
  const Rect s{sums.area.rect.top, sums.area.rect.left,
               int32_t(std::min<int64_t>(kMaxRows, int64_t(sums.area.rect.top) + r.Rows() - 1)),
               int32_t(std::min<int64_t>(kMaxColumns, int64_t(sums.area.rect.left) + r.Columns() - 1))};
  Matched m = MatchedNumbers(a, Area{sums.area.sheet, s}, criteria);
  if (m.error) return *m.error;
  return NumberResult(Total(m.values));
}

calc::Value CountIf(Args& a) {
  const calc::Value range = a.Get(0);
  if (range.IsError()) return range;
  if (!range.IsRef()) return Err(vba::xlErr::Value);
  const Criterion criterion(a.Scalar(1));
  double count = 0;
  for (const Area& area : range.AreaList()) {
    int64_t filled = 0;
    a.Ev().ForEachFilled(area, [&](int32_t, int32_t, const calc::Value& item) {
      ++filled;
      if (criterion.Matches(item)) ++count;
      return true;
    });
    if (criterion.MatchesEmpty()) count += double(area.rect.Count() - filled);
  }
  return calc::Value::Num(count);
}

// COUNTIFS(range, criteria, ...)
calc::Value CountIfs(Args& a) {
  if (a.Count() % 2) return Err(vba::xlErr::Value);
  CriteriaSet criteria;
  calc::Value err;
  if (!criteria.Read(a, 0, std::nullopt, err)) return err;
  double count = 0, gap = 0;
  criteria.ForEachMatch(
      a.Ev(),
      [&](int32_t, int32_t) {
        ++count;
        return true;
      },
      &gap);
  return calc::Value::Num(count + gap);
}

// SUMIFS, AVERAGEIFS, MAXIFS, MINIFS (values, range, criteria, ...): what
// the matched numbers give (reduce), or the result for none.
template <class Reduce>
calc::Value IfsOf(Args& a, Reduce&& reduce) {
  if (a.Count() % 2 == 0) return Err(vba::xlErr::Value);
  calc::Value values, err;
  if (!RangeArg(a, 0, values, err)) return err;
  CriteriaSet criteria;
  if (!criteria.Read(a, 1, values.area.rect, err)) return err;
  Matched m = MatchedNumbers(a, values.area, criteria);
  if (m.error) return *m.error;
  return reduce(m.values);
}

calc::Value SumIfs(Args& a) {
  return IfsOf(a, [](const std::vector<double>& v) { return NumberResult(Total(v)); });
}
calc::Value AverageIfs(Args& a) { return IfsOf(a, MeanOf); }
template <bool Largest>
calc::Value ExtremeIfs(Args& a) {
  return IfsOf(a, ExtremeOf<Largest>);
}

calc::Value Count(Args& a) { return calc::Value::Num(double(CollectNumbers(a, 0, true).values.size())); }

calc::Value CountA(Args& a) {
  double count = 0;
  for (size_t i = 0; i < a.Count(); ++i) {
    if (a.Missing(i)) {
      ++count;
      continue;
    }
    ForEachValue(a, i, [&](const calc::Value& v, bool) {
      if (v.kind != Kind::Empty) ++count;
      return true;
    });
  }
  return calc::Value::Num(count);
}

calc::Value Average(Args& a) {
  Numbers n = CollectNumbers(a);
  if (n.error) return *n.error;
  return MeanOf(n.values);
}

template <bool Largest>
calc::Value Extreme(Args& a) {
  Numbers n = CollectNumbers(a);
  if (n.error) return *n.error;
  return ExtremeOf<Largest>(n.values);
}

template <double (*F)(double)>
calc::Value Math1(Args& a) {
  double x;
  calc::Value err;
  if (!NumberArg(a, 0, x, err)) return err;
  return NumberResult(F(x));
}

double Absolute(double x) { return std::fabs(x); }
double Floor(double x) { return std::floor(x); }

calc::Value Mod(Args& a) {
  double n, d;
  calc::Value err;
  if (!NumberArg(a, 0, n, err) || !NumberArg(a, 1, d, err)) return err;
  if (d == 0) return Err(Div0);
  return NumberResult(n - d * std::floor(n / d));
}

calc::Value Power(Args& a) {
  double x, y;
  calc::Value err;
  if (!NumberArg(a, 0, x, err) || !NumberArg(a, 1, y, err)) return err;
  if (x == 0 && y == 0) return Err(Num);
  if (x == 0 && y < 0) return Err(Div0);
  if (x < 0 && y != std::floor(y)) return Err(Num);
  return NumberResult(std::pow(x, y));
}

calc::Value Sqrt(Args& a) {
  double x;
  calc::Value err;
  if (!NumberArg(a, 0, x, err)) return err;
  if (x < 0) return Err(Num);
  return NumberResult(std::sqrt(x));
}

calc::Value Exp(Args& a) {
  double x;
  calc::Value err;
  if (!NumberArg(a, 0, x, err)) return err;
  return NumberResult(std::exp(x));
}

calc::Value Ln(Args& a) {
  double x;
  calc::Value err;
  if (!NumberArg(a, 0, x, err)) return err;
  if (x <= 0) return Err(Num);
  return NumberResult(std::log(x));
}

calc::Value Log(Args& a) {
  double x, base;
  calc::Value err;
  if (!NumberArg(a, 0, x, err) || !NumberArg(a, 1, 10, base, err)) return err;
  if (x <= 0 || base <= 0) return Err(Num);
  if (base == 1) return Err(Div0);
  return NumberResult(std::log(x) / std::log(base));
}

calc::Value Round(Args& a) { return Rounded(a, 0); }
calc::Value RoundUp(Args& a) { return Rounded(a, 1); }
calc::Value RoundDown(Args& a) { return Rounded(a, -1); }

calc::Value If(Args& a) {
  bool taken;
  if (!a.TruthLeaf(0, taken)) {
    const calc::Value condition = a.Scalar(0);
    taken = condition.boolean;
    if (condition.kind != Kind::Boolean) {
      Logical l = ToLogical(condition);
      if (l.error) return *l.error;
      taken = l.value;
    }
  }
  const size_t branch = taken ? 1 : 2;
  if (branch >= a.Count()) return calc::Value::Bool(false);
  if (a.Missing(branch)) return calc::Value::Num(0);
  return a.Get(branch);
}

// IFERROR and IFNA (value, fallback): the fallback for any error, or for #N/A only.
template <bool NotAvailableOnly>
calc::Value OnError(Args& a) {
  calc::Value v = a.Scalar(0);
  const bool caught = v.IsError() && (!NotAvailableOnly || v.error == NA);
  if (!caught) return v.kind == Kind::Empty ? calc::Value::Num(0) : v;
  return a.Missing(1) ? calc::Value::Num(0) : a.Get(1);
}

calc::Value IsError(Args& a) { return calc::Value::Bool(a.Scalar(0).IsError()); }
calc::Value IsNumber(Args& a) { return calc::Value::Bool(a.Scalar(0).kind == Kind::Number); }
calc::Value IsText(Args& a) { return calc::Value::Bool(a.Scalar(0).kind == Kind::Text); }
calc::Value IsBlank(Args& a) { return calc::Value::Bool(a.Get(0).IsRef() && a.Scalar(0).kind == Kind::Empty); }

template <bool All>
calc::Value Logic(Args& a) {
  bool result = All, any = false;
  std::optional<calc::Value> error;
  for (size_t i = 0; i < a.Count() && !error; ++i) {
    if (a.Missing(i)) {
      any = true;
      result = All ? false : result;
      continue;
    }
    ForEachValue(a, i, [&](const calc::Value& v, bool direct) {
      if (v.IsError()) {
        error = v;
        return false;
      }
      // Texts and empty cells in references are skipped; a text typed in is no truth value.
      if ((v.kind == Kind::Text || v.kind == Kind::Empty) && !direct) return true;
      Logical l = ToLogical(v);
      if (l.error) {
        error = l.error;
        return false;
      }
      any = true;
      result = All ? (result && l.value) : (result || l.value);
      return true;
    });
  }
  if (error) return *error;
  if (!any) return Err(vba::xlErr::Value);
  return calc::Value::Bool(result);
}

calc::Value Not(Args& a) {
  Logical l = ToLogical(a.Scalar(0));
  if (l.error) return *l.error;
  return calc::Value::Bool(!l.value);
}

calc::Value True(Args&) { return calc::Value::Bool(true); }
calc::Value False(Args&) { return calc::Value::Bool(false); }
calc::Value NotAvailable(Args&) { return Err(NA); }

calc::Value Choose(Args& a) {
  double index;
  calc::Value err;
  if (!NumberArg(a, 0, index, err)) return err;
  const int64_t i = int64_t(std::trunc(index));
  if (i < 1 || i >= int64_t(a.Count())) return Err(vba::xlErr::Value);
  if (a.Missing(size_t(i))) return calc::Value::Num(0);
  return a.Get(size_t(i));
}

// INDEX of the reference written, or of the value given when there is one.
calc::Value IndexOf(Args& a, const Area& written, const calc::Value* given) {
  const bool direct = !given;
  double rowArg = 0, columnArg = 0, areaArg = 1;
  int32_t error = 0;
  if (!NumberArg(a, 1, 0, rowArg, error) || !NumberArg(a, 2, 0, columnArg, error) ||
      !NumberArg(a, 3, 1, areaArg, error))
    return Err(error);
  int64_t row = int64_t(std::trunc(rowArg)), column = int64_t(std::trunc(columnArg));
  const int64_t areaIndex = int64_t(std::trunc(areaArg));
  if (row < 0 || column < 0 || areaIndex < 1) return Err(vba::xlErr::Value);
  // In a single row the one number given counts across.
  auto across = [&](int32_t rows) {
    if (rows == 1 && a.Missing(2) && !a.Missing(1)) column = row, row = 1;
  };
  if (direct || given->IsRef()) {
    const std::span<const Area> areas = direct ? std::span<const Area>(&written, 1) : given->AreaList();
    if (areaIndex > int64_t(areas.size())) return Err(Ref);
    const Area& area = areas[size_t(areaIndex - 1)];
    const Rect& r = area.rect;
    across(r.Rows());
    if (row > r.Rows() || column > r.Columns()) return Err(Ref);
    const Rect cell{row ? r.top + int32_t(row) - 1 : r.top, column ? r.left + int32_t(column) - 1 : r.left,
                    row ? r.top + int32_t(row) - 1 : r.bottom, column ? r.left + int32_t(column) - 1 : r.right};
    return calc::Value::RefTo(area.sheet, cell);
  }
  const calc::Value& from = *given;
  const int32_t rows = Rows(from), columns = Columns(from);
  across(rows);
  if (row > rows || column > columns) return Err(Ref);
  if (from.kind != Kind::Array) return row <= 1 && column <= 1 ? from : Err(Ref);
  if (row && column) return from.array->At(int32_t(row - 1), int32_t(column - 1));
  auto part = std::make_shared<Matrix>(row ? 1 : rows, column ? 1 : columns);
  for (int32_t i = 0; i < part->rows; ++i)
    for (int32_t j = 0; j < part->columns; ++j)
      part->At(i, j) = from.array->At(row ? int32_t(row - 1) : i, column ? int32_t(column - 1) : j);
  return calc::Value::ArrayOf(std::move(part));
}

calc::Value Index(Args& a) {
  // A reference written as one is read without a value made of it.
  if (Area written; a.Reference(0, written)) return IndexOf(a, written, nullptr);
  const calc::Value source = a.Get(0);
  if (source.IsError()) return source;
  return IndexOf(a, Area{}, &source);
}

// OFFSET(reference, rows, columns, [height], [width]): the block moved and
// resized; a negative height or width reaches up or left from the moved
// corner, 0 and a block past the sheet's edge are #REF!.
calc::Value Offset(Args& a) {
  const calc::Value base = a.Get(0);
  if (base.IsError()) return base;
  if (!base.IsRef() || base.more) return Err(vba::xlErr::Value);
  const Rect& r = base.area.rect;
  double rows, columns, height, width;
  calc::Value err;
  if (!NumberArg(a, 1, rows, err) || !NumberArg(a, 2, columns, err) || !NumberArg(a, 3, r.Rows(), height, err) ||
      !NumberArg(a, 4, r.Columns(), width, err))
    return err;
  auto span = [](double start, double size, int32_t limit, int32_t& first, int32_t& last) {
    const double n = std::trunc(size);
    if (n == 0) return false;
    const double lo = n > 0 ? start : start + n + 1, hi = n > 0 ? start + n - 1 : start;
    if (lo < 1 || hi > limit) return false;
    first = int32_t(lo);
    last = int32_t(hi);
    return true;
  };
  Rect out;
  if (!span(r.top + std::trunc(rows), height, kMaxRows, out.top, out.bottom) ||
      !span(r.left + std::trunc(columns), width, kMaxColumns, out.left, out.right))
    return Err(Ref);
  return calc::Value::RefTo(base.area.sheet, out);
}

// INDIRECT(text, [a1]): the reference an A1 text ("B3", "Sheet2!A1:B4",
// "'My Sheet'!C:C", "[Book2]Sheet1!A1") or, with a1 FALSE, an R1C1 text
// (relative to the formula's cell) names; #REF! for anything else.
calc::Value Indirect(Args& a) {
  std::string text;
  calc::Value err;
  if (!TextArg(a, 0, text, err)) return err;
  bool a1 = true;
  if (!a.Missing(1)) {
    Logical l = ToLogical(a.Scalar(1));
    if (l.error) return *l.error;
    a1 = l.value;
  }
  Evaluator& ev = a.Ev();
  if (!a1) {
    auto converted = formula::ToA1("=" + text, ev.Row(), ev.Column());
    if (!converted) return Err(Ref);
    text = converted->substr(1);
  }
  auto parsed = ParseRangeRef(text);
  if (!parsed || parsed->areas.size() != 1 || !ev.Home()) return Err(Ref);
  FormulaRef reference;
  reference.written = Written::Intern(Written{parsed->path, parsed->book, parsed->sheet, {}, {},
                                              !parsed->sheet.empty() || !parsed->book.empty()});
  SheetCalc* target = ev.Calc().SheetFor(reference, *ev.Home());
  if (!target) return Err(Ref);
  return calc::Value::RefTo(target, parsed->areas.front().rect);
}

calc::Value Match(Args& a) {
  // A number looked up exactly in a column written as a reference: from the
  // column's index, without values made.
  double x, exact;
  Area column;
  if (a.NumberIn(0, x) && a.Reference(1, column) && column.rect.Rows() > 1 && column.rect.Columns() == 1 &&
      a.NumberLeaf(2, exact) && exact == 0)
    if (auto at = a.Ev().Calc().FindExact(column, x)) return *at < 0 ? Err(NA) : calc::Value::Num(*at + 1);
  const calc::Value lookup = a.Scalar(0);
  if (lookup.IsError()) return lookup;
  if (lookup.kind == Kind::Empty) return Err(NA);
  const calc::Value within = a.Get(1);
  if (within.IsError()) return within;
  if ((within.IsRef() && within.more) || (Rows(within) > 1 && Columns(within) > 1)) return Err(NA);
  double type;
  calc::Value err;
  if (!NumberArg(a, 2, 1, type, err)) return err;
  const int t = type > 0 ? 1 : type < 0 ? -1 : 0;
  const int32_t at = Find(a, within, Rows(within) == 1, lookup, t);
  if (at < 0) return Err(NA);
  return calc::Value::Num(at + 1);
}

calc::Value VLookup(Args& a) { return Lookup(a, true); }
calc::Value HLookup(Args& a) { return Lookup(a, false); }

// LEFT and RIGHT: a count of characters from one end, 1 when left out.
template <bool FromLeft>
calc::Value EndOf(Args& a) {
  std::string text;
  double n;
  calc::Value err;
  if (!TextArg(a, 0, text, err) || !NumberArg(a, 1, 1, n, err)) return err;
  if (n < 0) return Err(vba::xlErr::Value);
  const size_t length = CharCount(text), take = size_t(std::min<double>(n, double(length)));
  return calc::Value::Str(Chars(text, FromLeft ? 0 : length - take, take));
}

calc::Value Mid(Args& a) {
  std::string text;
  double start, n;
  calc::Value err;
  if (!TextArg(a, 0, text, err) || !NumberArg(a, 1, start, err) || !NumberArg(a, 2, n, err)) return err;
  if (start < 1 || n < 0) return Err(vba::xlErr::Value);
  return calc::Value::Str(Chars(text, size_t(std::min(start, 1e9)) - 1, size_t(std::min(n, 1e9))));
}

calc::Value Len(Args& a) {
  std::string text;
  calc::Value err;
  if (!TextArg(a, 0, text, err)) return err;
  return calc::Value::Num(double(CharCount(text)));
}

calc::Value Concatenate(Args& a) {
  std::string out;
  calc::Value err;
  for (size_t i = 0; i < a.Count(); ++i) {
    std::string part;
    if (!TextArg(a, i, part, err)) return err;
    out += part;
  }
  return calc::Value::Str(std::move(out));
}

calc::Value TextOf(Args& a) {
  const calc::Value v = a.Scalar(0);
  if (v.IsError()) return v;
  std::string code;
  calc::Value err;
  if (!TextArg(a, 1, code, err)) return err;
  if (v.kind == Kind::Text) {
    Number n = ToNumber(v);
    if (n.error) return calc::Value::Str(FormatString(v.text, code));
    return calc::Value::Str(FormatNumber(n.value, code));
  }
  Number n = ToNumber(v);
  return calc::Value::Str(FormatNumber(n.value, code));
}

calc::Value Date(Args& a) {
  double y, m, d;
  calc::Value err;
  if (!NumberArg(a, 0, y, err) || !NumberArg(a, 1, m, err) || !NumberArg(a, 2, d, err)) return err;
  auto serial = SerialOf(int64_t(std::trunc(y)), int64_t(std::trunc(m)), int64_t(std::trunc(d)));
  if (!serial) return Err(Num);
  return calc::Value::Num(*serial);
}

template <int Part>
calc::Value DatePartOf(Args& a) {
  double serial;
  calc::Value err;
  if (!NumberArg(a, 0, serial, err)) return err;
  auto civil = CivilOf(serial);
  if (!civil) return Err(Num);
  return calc::Value::Num(Part == 0 ? civil->year : Part == 1 ? civil->month : civil->day);
}

// EDATE (the same day, clipped to the month's end) and EOMONTH (the month's end).
template <bool EndOfMonth>
calc::Value MonthsOn(Args& a) {
  double start, months;
  calc::Value err;
  if (!NumberArg(a, 0, start, err) || !NumberArg(a, 1, months, err)) return err;
  auto civil = CivilOf(start);
  if (!civil) return Err(Num);
  const int64_t m = civil->month + int64_t(std::trunc(months));
  auto last = SerialOf(civil->year, m + 1, 0);
  if (!last) return Err(Num);
  if (EndOfMonth) return calc::Value::Num(*last);
  auto lastDay = CivilOf(*last);
  auto serial = SerialOf(civil->year, m, std::min(civil->day, lastDay ? lastDay->day : civil->day));
  if (!serial) return Err(Num);
  return calc::Value::Num(*serial);
}

calc::Value Today(Args&) { return calc::Value::Num(std::floor(vba::Now().serial)); }
calc::Value NowOf(Args&) { return calc::Value::Num(vba::Now().serial); }

// NPV's values: numbers of references and arrays; typed in, texts that read
// as numbers and Booleans too, other texts and errors are skipped.
calc::Value Npv(Args& a) {
  double rate;
  calc::Value err;
  if (!NumberArg(a, 0, rate, err)) return err;
  Numbers n = CollectNumbers(a, 1, /*counting=*/true);
  if (rate == -1) return Err(Div0);
  double total = 0, factor = 1;
  for (double v : n.values) {
    factor *= 1 + rate;
    total += v / factor;
  }
  return NumberResult(total);
}

// Newton's method for the rate where f is 0, from the guess: f gives the
// value and its slope. Empty when it does not settle within tries steps of
// tolerance, or falls to -100%.
template <class F>
std::optional<double> SolveRate(double guess, int tries, double tolerance, F&& f) {
  double rate = guess;
  for (int i = 0; i < tries; ++i) {
    const auto [value, slope] = f(rate);
    if (!std::isfinite(value) || !std::isfinite(slope) || slope == 0) return std::nullopt;
    const double next = rate - value / slope;
    if (!std::isfinite(next) || next <= -1) return std::nullopt;
    if (std::fabs(next - rate) < tolerance) return next;
    rate = next;
  }
  return std::nullopt;
}

calc::Value Irr(Args& a) {
  const calc::Value values = a.Get(0);
  if (values.IsError()) return values;
  std::vector<double> flows;
  if (values.IsRef() || values.kind == Kind::Array) {
    const Matrix m = a.Ev().ToMatrix(values);
    for (const auto& item : m.items)
      if (item.kind == Kind::Number) flows.push_back(item.number);
      else if (item.IsError()) return item;
  } else {
    Number n = ToNumber(values);
    if (n.error) return *n.error;
    flows.push_back(n.value);
  }
  double guess;
  calc::Value err;
  if (!NumberArg(a, 1, 0.1, guess, err)) return err;
  const bool positive = std::any_of(flows.begin(), flows.end(), [](double f) { return f > 0; });
  const bool negative = std::any_of(flows.begin(), flows.end(), [](double f) { return f < 0; });
  if (!positive || !negative) return Err(Num);
  // 20 tries as Excel allows itself.
  auto rate = SolveRate(guess, 20, 1e-10, [&](double r) -> std::pair<double, double> {
    double npv = 0, slope = 0, factor = 1;
    for (size_t t = 0; t < flows.size(); ++t) {
      npv += flows[t] / factor;
      slope -= double(t) * flows[t] / (factor * (1 + r));
      factor *= 1 + r;
    }
    return {npv, slope};
  });
  if (!rate) return Err(Num);
  return NumberResult(*rate);
}

struct Annuity {
  double rate = 0, periods = 0, third = 0, fourth = 0, type = 0;
};

bool AnnuityArgs(Args& a, Annuity& x, calc::Value& err) {
  if (!NumberArg(a, 0, x.rate, err) || !NumberArg(a, 1, x.periods, err) || !NumberArg(a, 2, x.third, err) ||
      !NumberArg(a, 3, 0, x.fourth, err) || !NumberArg(a, 4, 0, x.type, err))
    return false;
  x.type = x.type != 0 ? 1 : 0;
  return true;
}

// The annuity functions' arguments, then their formula with the growth
// factor (1 + rate) ^ periods.
template <class Formula>
calc::Value WithAnnuity(Args& a, Formula&& formula) {
  Annuity x;
  calc::Value err;
  if (!AnnuityArgs(a, x, err)) return err;
  return formula(x, std::pow(1 + x.rate, x.periods));
}

// The payment and the future value of an annuity, as PMT and FV give them
// (money paid out negative); type 1 pays at the start of each period.
double PaymentOf(double rate, double periods, double pv, double fv, double type) {
  if (rate == 0) return -(pv + fv) / periods;
  const double g = std::pow(1 + rate, periods);
  return -(rate * (fv + pv * g)) / ((1 + rate * type) * (g - 1));
}

double FutureOf(double rate, double periods, double pmt, double pv, double type) {
  if (rate == 0) return -(pv + pmt * periods);
  const double g = std::pow(1 + rate, periods);
  return -(pv * g + pmt * (1 + rate * type) * (g - 1) / rate);
}

// PMT(rate, nper, pv, [fv], [type])
calc::Value Pmt(Args& a) {
  return WithAnnuity(a, [](const Annuity& x, double) {
    if (x.periods == 0) return Err(Num);
    return NumberResult(PaymentOf(x.rate, x.periods, x.third, x.fourth, x.type));
  });
}

// PV(rate, nper, pmt, [fv], [type])
calc::Value Pv(Args& a) {
  return WithAnnuity(a, [](const Annuity& x, double g) {
    const double pmt = x.third, fv = x.fourth;
    if (x.rate == 0) return NumberResult(-(fv + pmt * x.periods));
    return NumberResult(-(fv + pmt * (1 + x.rate * x.type) * (g - 1) / x.rate) / g);
  });
}

// FV(rate, nper, pmt, [pv], [type])
calc::Value Fv(Args& a) {
  return WithAnnuity(a, [](const Annuity& x, double) {
    return NumberResult(FutureOf(x.rate, x.periods, x.third, x.fourth, x.type));
  });
}

// NPER(rate, pmt, pv, [fv], [type])
calc::Value Nper(Args& a) {
  return WithAnnuity(a, [](const Annuity& x, double) {
    const double rate = x.rate, pmt = x.periods, pv = x.third, fv = x.fourth;
    if (rate == 0) return pmt == 0 ? Err(Num) : NumberResult(-(pv + fv) / pmt);
    const double paid = pmt * (1 + rate * x.type);
    const double ratio = (paid - fv * rate) / (paid + pv * rate);
    if (!(ratio > 0) || rate <= -1) return Err(Num);
    return NumberResult(std::log(ratio) / std::log(1 + rate));
  });
}

// IPMT and PPMT (rate, per, nper, pv, [fv], [type]): the interest and the
// principal of one payment; per outside 1 .. nper is #NUM!.
template <bool Interest>
calc::Value PaymentPart(Args& a) {
  double rate, per, periods, pv, fv, type;
  calc::Value err;
  if (!NumberArg(a, 0, rate, err) || !NumberArg(a, 1, per, err) || !NumberArg(a, 2, periods, err) ||
      !NumberArg(a, 3, pv, err) || !NumberArg(a, 4, 0, fv, err) || !NumberArg(a, 5, 0, type, err))
    return err;
  type = type != 0 ? 1 : 0;
  if (per < 1 || per > periods || periods <= 0) return Err(Num);
  const double pmt = PaymentOf(rate, periods, pv, fv, type);
  // The interest is on the balance after per - 1 payments; a payment at the
  // start of the first period has none.
  double interest = 0;
  if (!(type == 1 && per == 1)) {
    interest = FutureOf(rate, per - 1, pmt, pv, type) * rate;
    if (type == 1) interest /= 1 + rate;
  }
  return NumberResult(Interest ? interest : pmt - interest);
}

// RATE(nper, pmt, pv, [fv], [type], [guess]): 20 steps to 0.0000001, as
// Microsoft's page gives.
calc::Value Rate(Args& a) {
  double periods, pmt, pv, fv, type, guess;
  calc::Value err;
  if (!NumberArg(a, 0, periods, err) || !NumberArg(a, 1, pmt, err) || !NumberArg(a, 2, pv, err) ||
      !NumberArg(a, 3, 0, fv, err) || !NumberArg(a, 4, 0, type, err) || !NumberArg(a, 5, 0.1, guess, err))
    return err;
  type = type != 0 ? 1 : 0;
  if (periods <= 0) return Err(Num);
  auto balance = [&](double r) -> std::pair<double, double> {
    if (std::fabs(r) < 1e-12) {
      // The limit at 0, and its slope.
      return {pv + pmt * periods + fv, pv * periods + pmt * (periods * type + periods * (periods - 1) / 2)};
    }
    const double g = std::pow(1 + r, periods), dg = periods * std::pow(1 + r, periods - 1);
    const double annuity = (1 + r * type) * (g - 1) / r;
    const double dAnnuity = type * (g - 1) / r + (1 + r * type) * (dg * r - (g - 1)) / (r * r);
    return {pv * g + pmt * annuity + fv, pv * dg + pmt * dAnnuity};
  };
  auto rate = SolveRate(guess, 20, 1e-7, balance);
  if (!rate) return Err(Num);
  return NumberResult(*rate);
}

// The cash flows and dates of XNPV and XIRR: numbers of the same count,
// dates whole days from 0 January 1900 to 31 December 9999, none before
// the first. False with the error in err.
struct DatedFlows {
  std::vector<double> values, days;  // days from the first date
};

bool DatedFlowsArg(Args& a, size_t valuesAt, size_t datesAt, DatedFlows& out, calc::Value& err) {
  auto numbers = [&](size_t i, std::vector<double>& to) {
    const calc::Value v = a.Get(i);
    if (v.IsError()) {
      err = v;
      return false;
    }
    for (const calc::Value& item : a.Ev().ToMatrix(v).items) {
      if (item.IsError()) {
        err = item;
        return false;
      }
      Number n = item.kind == Kind::Number ? Number{item.number, {}} : ToNumber(item);
      if (n.error || item.kind == Kind::Empty) {
        err = Err(vba::xlErr::Value);
        return false;
      }
      to.push_back(n.value);
    }
    return true;
  };
  if (!numbers(valuesAt, out.values) || !numbers(datesAt, out.days)) return false;
  if (out.values.size() != out.days.size() || out.values.empty()) {
    err = Err(Num);
    return false;
  }
  for (double& d : out.days) {
    if (d < 0 || d >= 2958466) {
      err = Err(vba::xlErr::Value);
      return false;
    }
    d = std::trunc(d);
  }
  const double first = out.days.front();
  for (double& d : out.days) {
    if (d < first) {
      err = Err(Num);
      return false;
    }
    d -= first;
  }
  return true;
}

// The flows discounted to the first date at rate, and the slope.
std::pair<double, double> Discounted(const DatedFlows& f, double rate) {
  double value = 0, slope = 0;
  for (size_t i = 0; i < f.values.size(); ++i) {
    const double t = f.days[i] / 365;
    const double factor = std::pow(1 + rate, t);
    value += f.values[i] / factor;
    slope -= t * f.values[i] / (factor * (1 + rate));
  }
  return {value, slope};
}

// XNPV(rate, values, dates)
calc::Value Xnpv(Args& a) {
  double rate;
  calc::Value err;
  if (!NumberArg(a, 0, rate, err)) return err;
  DatedFlows flows;
  if (!DatedFlowsArg(a, 1, 2, flows, err)) return err;
  if (rate <= -1) return Err(Num);
  return NumberResult(Discounted(flows, rate).first);
}

// XIRR(values, dates, [guess]): 100 steps to 0.000001 percent.
calc::Value Xirr(Args& a) {
  DatedFlows flows;
  calc::Value err;
  if (!DatedFlowsArg(a, 0, 1, flows, err)) return err;
  double guess;
  if (!NumberArg(a, 2, 0.1, guess, err)) return err;
  const bool positive = std::any_of(flows.values.begin(), flows.values.end(), [](double v) { return v > 0; });
  const bool negative = std::any_of(flows.values.begin(), flows.values.end(), [](double v) { return v < 0; });
  if (!positive || !negative) return Err(Num);
  auto rate = SolveRate(guess, 100, 1e-8, [&](double r) { return Discounted(flows, r); });
  if (!rate) return Err(Num);
  return NumberResult(*rate);
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// YEARFRAC(start, end, [basis]): basis 0 US 30/360, 1 actual/actual, 2
// actual/360, 3 actual/365, 4 European 30/360.
calc::Value YearFrac(Args& a) {
  double start, end, basisArg;
  calc::Value err;
  if (!NumberArg(a, 0, start, err) || !NumberArg(a, 1, end, err) || !NumberArg(a, 2, 0, basisArg, err)) return err;
  const int basis = int(std::trunc(basisArg));
  start = std::trunc(start);
  end = std::trunc(end);
  auto from = CivilOf(start), to = CivilOf(end);
  if (!from || !to) return Err(vba::xlErr::Value);
  if (basis < 0 || basis > 4) return Err(Num);
  if (start > end) {
    std::swap(start, end);
    std::swap(from, to);
  }
  const double days = end - start;
  auto lastOfFebruary = [](const CivilDate& d) { return d.month == 2 && d.day == (IsLeap(d.year) ? 29 : 28); };
  switch (basis) {
    case 0:
    case 4: {
      int d1 = from->day, d2 = to->day;
      if (basis == 4) {
        d1 = std::min(d1, 30);
        d2 = std::min(d2, 30);
      } else {
        if (lastOfFebruary(*from) && lastOfFebruary(*to)) d2 = 30;
        if (lastOfFebruary(*from)) d1 = 30;
        if (d2 == 31 && d1 >= 30) d2 = 30;
        if (d1 == 31) d1 = 30;
      }
      return NumberResult(((to->year - from->year) * 360.0 + (to->month - from->month) * 30.0 + (d2 - d1)) / 360);
    }
    case 1: {
      const bool withinAYear =
          from->year == to->year ||
          (to->year == from->year + 1 && (from->month > to->month || (from->month == to->month && from->day >= to->day)));
      if (withinAYear) {
        // 366 days when a 29 February falls between the two.
        bool leap;
        if (from->year == to->year) {
          leap = IsLeap(from->year);
        } else {
          leap = (IsLeap(from->year) && (from->month <= 2)) ||
                 (IsLeap(to->year) && (to->month > 2 || (to->month == 2 && to->day == 29)));
        }
        return NumberResult(days / (leap ? 366 : 365));
      }
      // Over longer spans the average length of the years touched.
      const int years = to->year - from->year + 1;
      const double span = *SerialOf(to->year + 1, 1, 1) - *SerialOf(from->year, 1, 1);
      return NumberResult(days / (span / years));
    }
    case 2: return NumberResult(days / 360);
    default: return NumberResult(days / 365);
  }
}

constexpr uint8_t kMany = 255;

// The table, alphabetical so that a name is found by binary search.
const std::array kFunctions = {
    Function{"ABS", 1, 1, Math1<Absolute>},
    Function{"AND", 1, kMany, Logic<true>},
    Function{"AVERAGE", 1, kMany, Average, /*isVolatile=*/false, /*arrayArgs=*/false, /*threeD=*/true},
    Function{"AVERAGEIFS", 3, kMany, AverageIfs},
    Function{"CHOOSE", 2, kMany, Choose},
    Function{"CONCATENATE", 1, kMany, Concatenate},
    Function{"COUNT", 1, kMany, Count, /*isVolatile=*/false, /*arrayArgs=*/false, /*threeD=*/true},
    Function{"COUNTA", 1, kMany, CountA, /*isVolatile=*/false, /*arrayArgs=*/false, /*threeD=*/true},
    Function{"COUNTIF", 2, 2, CountIf},
    Function{"COUNTIFS", 2, kMany, CountIfs},
    Function{"DATE", 3, 3, Date},
    Function{"DAY", 1, 1, DatePartOf<2>},
    Function{"EDATE", 2, 2, MonthsOn<false>},
    Function{"EOMONTH", 2, 2, MonthsOn<true>},
    Function{"EXP", 1, 1, Exp},
    Function{"FALSE", 0, 0, False},
    Function{"FV", 3, 5, Fv},
    Function{"HLOOKUP", 3, 4, HLookup},
    Function{"IF", 2, 3, If},
    Function{"IFERROR", 2, 2, OnError<false>},
    Function{"IFNA", 2, 2, OnError<true>},
    Function{"INDEX", 2, 4, Index},
    Function{"INDIRECT", 1, 2, Indirect, /*isVolatile=*/true},
    Function{"INT", 1, 1, Math1<Floor>},
    Function{"IPMT", 4, 6, PaymentPart<true>},
    Function{"IRR", 1, 2, Irr},
    Function{"ISBLANK", 1, 1, IsBlank},
    Function{"ISERROR", 1, 1, IsError},
    Function{"ISNUMBER", 1, 1, IsNumber},
    Function{"ISTEXT", 1, 1, IsText},
    Function{"LEFT", 1, 2, EndOf<true>},
    Function{"LEN", 1, 1, Len},
    Function{"LN", 1, 1, Ln},
    Function{"LOG", 1, 2, Log},
    Function{"MATCH", 2, 3, Match},
    Function{"MAX", 1, kMany, Extreme<true>, /*isVolatile=*/false, /*arrayArgs=*/false, /*threeD=*/true},
    Function{"MAXIFS", 3, kMany, ExtremeIfs<true>},
    Function{"MID", 3, 3, Mid},
    Function{"MIN", 1, kMany, Extreme<false>, /*isVolatile=*/false, /*arrayArgs=*/false, /*threeD=*/true},
    Function{"MINIFS", 3, kMany, ExtremeIfs<false>},
    Function{"MOD", 2, 2, Mod},
    Function{"MONTH", 1, 1, DatePartOf<1>},
    Function{"NA", 0, 0, NotAvailable},
    Function{"NOT", 1, 1, Not},
    Function{"NOW", 0, 0, NowOf, /*isVolatile=*/true},
    Function{"NPER", 3, 5, Nper},
    Function{"NPV", 2, kMany, Npv},
    Function{"OFFSET", 3, 5, Offset, /*isVolatile=*/true},
    Function{"OR", 1, kMany, Logic<false>},
    Function{"PMT", 3, 5, Pmt},
    Function{"POWER", 2, 2, Power},
    Function{"PPMT", 4, 6, PaymentPart<false>},
    Function{"PV", 3, 5, Pv},
    Function{"RATE", 3, 6, Rate},
    Function{"RIGHT", 1, 2, EndOf<false>},
    Function{"ROUND", 2, 2, Round},
    Function{"ROUNDDOWN", 2, 2, RoundDown},
    Function{"ROUNDUP", 2, 2, RoundUp},
    Function{"SQRT", 1, 1, Sqrt},
    Function{"SUM", 1, kMany, Sum, /*isVolatile=*/false, /*arrayArgs=*/false, /*threeD=*/true},
    Function{"SUMIF", 2, 3, SumIf},
    Function{"SUMIFS", 3, kMany, SumIfs},
    Function{"SUMPRODUCT", 1, kMany, SumProduct, /*isVolatile=*/false, /*arrayArgs=*/true},
    Function{"TEXT", 2, 2, TextOf},
    Function{"TODAY", 0, 0, Today, /*isVolatile=*/true},
    Function{"TRUE", 0, 0, True},
    Function{"VLOOKUP", 3, 4, VLookup},
    Function{"XIRR", 2, 3, Xirr},
    Function{"XNPV", 3, 3, Xnpv},
    Function{"YEAR", 1, 1, DatePartOf<0>},
    Function{"YEARFRAC", 2, 3, YearFrac},
};

}  // namespace

int FindFunction(std::string_view upperName) {
  auto at = std::lower_bound(kFunctions.begin(), kFunctions.end(), upperName,
                             [](const Function& f, std::string_view name) { return f.name < name; });
  if (at == kFunctions.end() || at->name != upperName) return -1;
  return int(at - kFunctions.begin());
}

constinit const Function* const kFunctionTable = kFunctions.data();

size_t FunctionCount() { return kFunctions.size(); }

}  // namespace excel::calc
