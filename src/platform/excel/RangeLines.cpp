// Range members on whole rows and columns: inserting and deleting them, the
// outline, and fitting sizes to contents.

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/excel/detail/CalcEngine.h"
#include "platform/excel/detail/CellStore.h"
#include "platform/excel/Outline.h"
#include "platform/excel/Range.h"
#include "platform/excel/detail/Refusals.h"
#include "platform/excel/detail/RowColumnEdit.h"
#include "platform/excel/detail/Sizes.h"
#include "platform/excel/Worksheet.h"
#include "platform/vba/Convert.h"
#include "platform/vba/Faults.h"

namespace excel {

using vba::faults::Access;
using vba::faults::Enter;

namespace {

// What a line-wise member works on: rows or columns, and whether only the
// range's own cells count (a range stepping by rows or columns that is not
// whole lines).
struct LineScope {
  LineAxis axis;
  // Only AutoFit reads this; the outline members take the axis alone and change whole lines either
  // way.
  bool ownCellsOnly;
};

// Rows are tried first, so areas that cover the whole sheet count as rows. Areas of mixed kinds,
// such as one whole row and one whole column, give nullopt.
std::optional<LineAxis> WholeLinesOf(const std::vector<Rect>& areas) {
  if (std::all_of(areas.begin(), areas.end(), [](const Rect& a) { return a.IsWholeRows(); })) return LineAxis::Rows;
  if (std::all_of(areas.begin(), areas.end(), [](const Rect& a) { return a.IsWholeColumns(); }))
    return LineAxis::Columns;
  return std::nullopt;
}

std::optional<LineScope> ScopeOf(const std::vector<Rect>& areas, Range::Unit unit) {
  if (unit == Range::Unit::Rows) return LineScope{LineAxis::Rows, !WholeLinesOf(areas)};
  if (unit == Range::Unit::Columns) return LineScope{LineAxis::Columns, !WholeLinesOf(areas)};
  // Without a row or column unit the areas must themselves be whole lines; for anything else the
  // callers raise their own error on nullopt.
  if (auto axis = WholeLinesOf(areas)) return LineScope{*axis, false};
  return std::nullopt;
}

// Each area's rows (columns) as [first, last], the last area first so that
// editing one leaves the positions of the others.
std::vector<std::pair<int32_t, int32_t>> SpansFromLast(const std::vector<Rect>& areas, LineAxis axis) {
  std::vector<std::pair<int32_t, int32_t>> spans;
  for (const Rect& a : areas)
    spans.emplace_back(axis == LineAxis::Rows ? a.top : a.left, axis == LineAxis::Rows ? a.bottom : a.right);
  // With rows 2-3 and 7-8, deleting 2-3 first would move the other span to 5-6 and the second
  // delete would hit the wrong rows. Taking 7-8 first leaves 2-3 where it was.
  std::sort(spans.begin(), spans.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
  return spans;
}

// The edit receives the stored level by reference. Stored levels start at 0 for a line outside any
// group, one less than the number OutlineLevel shows.
template <class F>
void ForEachInfo(CellStore& store, LineAxis axis, const std::vector<Rect>& areas, F&& edit) {
  for (const Rect& a : areas) {
    if (axis == LineAxis::Rows) store.Rows().Update(a.top, a.bottom, [&](RowInfo& info) { edit(info.outlineLevel); });
    else store.Columns().Update(a.left, a.right, [&](ColumnInfo& info) { edit(info.outlineLevel); });
  }
}

template <class F>
bool AnyLevel(const CellStore& store, LineAxis axis, const std::vector<Rect>& areas, F&& test) {
  bool found = false;
  for (const Rect& a : areas) {
    if (axis == LineAxis::Rows)
      store.Rows().Visit(a.top, a.bottom, [&](int32_t, int32_t, const RowInfo& info) {
        // Once a test has succeeded it is not called again, not even for later areas, and
        // returning false ends the visit. OutlineLevel relies on this to stop at the first
        // difference.
        found = found || test(info.outlineLevel);
        return !found;
      });
    else
      store.Columns().Visit(a.left, a.right, [&](int32_t, int32_t, const ColumnInfo& info) {
        found = found || test(info.outlineLevel);
        return !found;
      });
  }
  return found;
}

// --- The fitting rule of the stand-in: every character of a cell's text is
// as wide as a digit of its font (7 px at size 10), a line is 1.7 times the
// font size high (17 px at size 10), and a wrapped text breaks between words
// to stay inside its column.

constexpr double kDigitPxPerPoint = double(kDigitWidthPx) / 10;
constexpr double kLinePxPerPoint = 1.7;

// Booleans are spelled out here because CStr would give "True" and "False". The cell's number
// format plays no part in the text measured.
std::string DisplayedText(const Cell& cell) {
  const vba::Variant& v = cell.value;
  if (v.IsEmpty()) return {};
  if (v.IsBoolean()) return vba::CBool(v) ? "TRUE" : "FALSE";
  return vba::CStr(v);
}

// There is at least one line, even for empty text, and a closing line feed adds an empty one.
// Carriage returns are dropped, so "a\r\nb" gives "a" and "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') lines.emplace_back();
    else if (c != '\r') lines.back() += c;
  }
  return lines;
}

int32_t TextWidthPx(size_t characters, double fontSize) {
  // The small subtraction keeps a product that lands a hair above a whole number from being
  // rounded up a pixel: 3 characters at size 10 are 21 px, not 22. Real fractions still round up,
  // as 5 characters at size 11 go from 38.5 to 39.
  return static_cast<int32_t>(std::ceil(double(characters) * kDigitPxPerPoint * fontSize - 1e-9));
}

// The lines a text takes in a column of innerPx pixels, breaking between
// words; a word wider than the column takes a line of its own.
int32_t WrappedLineCount(const std::string& text, double fontSize, int32_t innerPx) {
  int32_t count = 0;
  for (const std::string& line : Lines(text)) {
    ++count;
    size_t used = 0;
    size_t start = 0;
    // The comparison includes the end so that the last word, or the single empty word of an empty
    // line, is handled; start then passes the size and the loop ends.
    while (start <= line.size()) {
      size_t end = line.find(' ', start);
      if (end == std::string::npos) end = line.size();
      const size_t word = end - start;
      const size_t needed = used == 0 ? word : used + 1 + word;
      // A break needs something already on the line, so an overlong first word adds no empty line
      // before it. At size 10 in 35 px, "aa bb cc" puts "aa bb" (5 characters, 35 px) on one line
      // and "cc" on a second, as 8 characters would need 56 px.
      if (used > 0 && TextWidthPx(needed, fontSize) > innerPx) {
        ++count;
        used = word;
      } else {
        used = needed;
      }
      start = end + 1;
    }
  }
  return count;
}

bool InMergedArea(const CellStore& store, int32_t row, int32_t column) {
  return std::any_of(store.MergedAreas().begin(), store.MergedAreas().end(),
                     [&](const Rect& m) { return m.Contains(row, column); });
}

// Gives the lines [lo, hi] their fitted sizes: the standard size where no
// cell has text, over the stretch at once, so that the cost follows the
// runs of lines and the lines with text.
template <class Info>
void SetFitted(RunMap<Info>& lines, int32_t Info::*size, int32_t lo, int32_t hi,
               const std::map<int32_t, int32_t>& fitted, int32_t maxPx) {
  // The reset has to come before the loop, which would otherwise lose its sizes to it. It also
  // lets a line that was larger than its text shrink.
  lines.Update(lo, hi, [&](Info& info) { info.*size = kStandardSize; });
  for (const auto& entry : fitted) {
    const int32_t px = std::min(entry.second, maxPx);
    lines.Update(entry.first, entry.first, [&](Info& info) { info.*size = px; });
  }
}

void FitColumns(Worksheet& sheet, const std::vector<Rect>& areas, bool ownCellsOnly) {
  CellStore& store = sheet.Store();
  for (const Rect& a : areas) {
    // This limits only what is measured. Fitting B2:B5 by its own cells looks at those four, yet
    // the width set is that of the whole column B.
    const Rect cells = ownCellsOnly ? a : Rect{1, a.left, kMaxRows, a.right};
    std::map<int32_t, int32_t> widest;
    store.VisitCells(cells, [&](int32_t row, int32_t column, const Cell& cell) {
      if (InMergedArea(store, row, column)) return;
      const double size = store.FormatAt(row, column).fontSize;
      size_t longest = 0;
      for (const std::string& line : Lines(DisplayedText(cell))) longest = std::max(longest, line.size());
      // Text made of nothing but line breaks leaves no entry, so it does not hold the column away
      // from the standard width.
      if (longest == 0) return;
      int32_t& w = widest[column];
      w = std::max(w, TextWidthPx(longest, size) + kColumnPaddingPx);
    });
    SetFitted(store.Columns(), &ColumnInfo::widthPx, a.left, a.right, widest, ColumnWidthToPx(kMaxColumnWidth));
  }
}

void FitRows(Worksheet& sheet, const std::vector<Rect>& areas, bool ownCellsOnly) {
  CellStore& store = sheet.Store();
  for (const Rect& a : areas) {
    const Rect cells = ownCellsOnly ? a : Rect{a.top, 1, a.bottom, kMaxColumns};
    std::map<int32_t, int32_t> tallest;
    store.VisitCells(cells, [&](int32_t row, int32_t column, const Cell& cell) {
      if (InMergedArea(store, row, column)) return;
      const std::string text = DisplayedText(cell);
      if (text.empty()) return;
      const CellFormat& format = store.FormatAt(row, column);
      // The padding FitColumns adds is taken off again, so a column just fitted to its longest
      // line does not wrap that line at the same font size.
      const int32_t width = sheet.WidthPx(store.Columns().At(column)) - kColumnPaddingPx;
      const int32_t lines =
          format.wrapText ? WrappedLineCount(text, format.fontSize, width) : int32_t(Lines(text).size());
      // The height of one line is rounded before multiplying: at size 11 a line is 18.7, so 19 px,
      // and two lines are 38 px rather than 37.
      const int32_t px = static_cast<int32_t>(std::lround(format.fontSize * kLinePxPerPoint)) * lines;
      if (px <= 0) return;
      int32_t& h = tallest[row];
      h = std::max(h, px);
    });
    SetFitted(store.Rows(), &RowInfo::heightPx, a.top, a.bottom, tallest, RowHeightToPx(kMaxRowHeight));
  }
}

}  // namespace

void Range::Insert(const vba::Variant& Shift, const vba::Variant& CopyOrigin) {
  if (Enter("Range", "Insert", Access::Call)) return;
  (void)Shift;
  (void)CopyOrigin;
  // A row or column unit is not enough here, unlike in the outline members: the areas themselves
  // must be whole lines.
  auto axis = WholeLinesOf(areas_);
  if (!axis) MethodFailed("Range", "Insert");
  sheet_->CheckWritable("Range", "Insert");
  // Each span inserts as many lines as it covers, in front of its own first line.
  for (auto [first, last] : SpansFromLast(areas_, *axis)) InsertLines(*sheet_, *axis, first, last - first + 1);
}

void Range::Delete(const vba::Variant& Shift) {
  if (Enter("Range", "Delete", Access::Call)) return;
  (void)Shift;
  auto axis = WholeLinesOf(areas_);
  if (!axis) MethodFailed("Range", "Delete");
  sheet_->CheckWritable("Range", "Delete");
  for (auto [first, last] : SpansFromLast(areas_, *axis)) DeleteLines(*sheet_, *axis, first, last - first + 1);
}

void Range::Group() {
  if (Enter("Range", "Group", Access::Call)) return;
  auto scope = ScopeOf(areas_, unit_);
  if (!scope) MethodFailed("Range", "Group");
  sheet_->CheckWritable("Range", "Group");
  CellStore& store = sheet_->Store();
  // All areas are checked before any level changes, so a refused Group leaves the outline as it
  // was. A stored kMaxOutlineLevel - 1 already shows as the highest level.
  if (AnyLevel(store, scope->axis, areas_, [](int8_t level) { return level >= kMaxOutlineLevel - 1; }))
    MethodFailed("Range", "Group");
  ForEachInfo(store, scope->axis, areas_, [](int8_t& level) { ++level; });
}

void Range::Ungroup() {
  if (Enter("Range", "Ungroup", Access::Call)) return;
  auto scope = ScopeOf(areas_, unit_);
  if (!scope) MethodFailed("Range", "Ungroup");
  sheet_->CheckWritable("Range", "Ungroup");
  CellStore& store = sheet_->Store();
  // This fails only when no line is grouped at all; in a mixed range the ungrouped lines simply
  // stay at 0.
  if (!AnyLevel(store, scope->axis, areas_, [](int8_t level) { return level > 0; })) MethodFailed("Range", "Ungroup");
  ForEachInfo(store, scope->axis, areas_, [](int8_t& level) {
    if (level > 0) --level;
  });
}

vba::Variant Range::OutlineLevel() const {
  if (Enter("Range", "OutlineLevel", Access::Get)) return {};
  auto scope = ScopeOf(areas_, unit_);
  if (!scope) UnableToGet("Range", "OutlineLevel");
  std::optional<int32_t> shared;
  bool mixed = false;
  // Stored levels 0, 0, 2 become 1, 1, 3; the third differs from the one before, so mixed turns
  // true, the visit stops and the result is Null.
  auto take = [&](int8_t level) {
    if (shared && *shared != level + 1) mixed = true;
    shared = level + 1;
    return mixed;
  };
  AnyLevel(sheet_->Store(), scope->axis, areas_, take);
  if (mixed) return vba::Variant::Null();
  // The dereference depends on the visit having reported at least one run of lines.
  return *shared;
}

void Range::OutlineLevel(const vba::Variant& value) {
  if (Enter("Range", "OutlineLevel", Access::Set)) return;
  auto scope = ScopeOf(areas_, unit_);
  if (!scope) UnableToSet("Range", "OutlineLevel");
  const int32_t level = LongArgument(value, "Range", "OutlineLevel");
  if (level < 1 || level > kMaxOutlineLevel) UnableToSet("Range", "OutlineLevel");
  sheet_->CheckWritable("Range", "OutlineLevel");
  // The range check above keeps the stored value between 0 and kMaxOutlineLevel - 1, the same
  // bounds Group and Ungroup keep.
  ForEachInfo(sheet_->Store(), scope->axis, areas_, [level](int8_t& stored) { stored = int8_t(level - 1); });
}

void Range::AutoFit() {
  if (Enter("Range", "AutoFit", Access::Call)) return;
  auto scope = ScopeOf(areas_, unit_);
  if (!scope) MethodFailed("Range", "AutoFit");
  sheet_->CheckWritable("Range", "AutoFit");
  // The fitting reads stored values, and a formula just written holds 0 until it is calculated, so
  // without this step its line could be sized for the wrong text.
  CalculateBeforeRead(*sheet_);
  if (scope->axis == LineAxis::Rows) FitRows(*sheet_, areas_, scope->ownCellsOnly);
  else FitColumns(*sheet_, areas_, scope->ownCellsOnly);
}

}  // namespace excel
