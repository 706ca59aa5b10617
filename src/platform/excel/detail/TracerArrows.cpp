#include "platform/excel/detail/TracerArrows.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/excel/Application.h"
#include "platform/excel/detail/CalcEngine.h"
#include "platform/excel/FormulaText.h"
#include "platform/excel/Range.h"
#include "platform/excel/detail/Refusals.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/vba/Faults.h"

namespace excel {

using vba::faults::Access;
using vba::faults::Enter;

namespace {

using CellKey = std::pair<int32_t, int32_t>;

Rect CellRect(int32_t row, int32_t column) { return Rect{row, column, row, column}; }

// Each range the formula of a cell on sheet refers to, read as Excel reads
// it there: unqualified cells on that sheet, names as that sheet sees them.
void ForEachReference(const Application& app, const std::shared_ptr<Worksheet>& sheet, std::string_view formula,
                      const std::function<void(const Range&)>& visit) {
  using Kind = formula::FormulaReference::Kind;
  const auto book = sheet->Book();
  if (!book) return;
  for (const auto& ref : formula::ListReferences(formula)) {
    if (ref.kind == Kind::Broken) continue;
    if (ref.kind == Kind::Range && ref.book.empty() && ref.path.empty() && ref.sheet.empty()) {
      visit(Range(sheet, {ref.rect}));
      continue;
    }
    if (auto range = app.Resolve(ref.text, book, sheet.get())) visit(*range);
  }
}

bool Covers(const Range& range, const Worksheet& sheet, int32_t row, int32_t column) {
  if (range.Sheet().get() != &sheet) return false;
  return std::any_of(range.Rects().begin(), range.Rects().end(),
                     [&](const Rect& r) { return r.Contains(row, column); });
}

// Where a cell of a formula goes among the arrows of one drawn from sheet.
void AddEnd(CellArrows& arrows, const Worksheet& from, const std::shared_ptr<Worksheet>& sheet,
            std::vector<Rect> areas) {
  auto& ends = sheet.get() == &from ? arrows.sameSheet : arrows.otherSheets;
  ends.push_back(ArrowEnd{sheet, std::move(areas)});
}

}  // namespace

CellArrows DirectDependents(const Application& app, const std::shared_ptr<Worksheet>& sheet, int32_t row,
                            int32_t column) {
  CellArrows arrows;
  if (!sheet) return arrows;
  // The calculation names the formulas reading the cell; each is read again
  // as written, so that an arrow goes only where its text points.
  std::unordered_map<const Worksheet*, std::pair<size_t, std::shared_ptr<Worksheet>>> sheets;
  for (const auto& book : app.OpenBooks()->List())
    for (const auto& other : book->SheetList()) sheets.try_emplace(other.get(), sheets.size(), other);
  struct Found {
    size_t sheetOrder;
    int32_t row, column;
    const std::shared_ptr<Worksheet>* sheet;
  };
  std::vector<Found> found;
  for (const auto& place : app.Calc().DirectDependents(*sheet, row, column)) {
    auto known = sheets.find(place.sheet);
    if (known == sheets.end()) continue;
    const auto& other = known->second.second;
    const Cell* cell = other->CalculatedCells().CellAt(place.row, place.column);
    if (!cell || !cell->HasFormula()) continue;
    bool refers = false;
    ForEachReference(app, other, cell->formula,
                     [&](const Range& range) { refers = refers || Covers(range, *sheet, row, column); });
    if (refers) found.push_back({known->second.first, place.row, place.column, &other});
  }
  // Numbered by workbook, sheet tab, then across and down.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return std::tie(a.sheetOrder, a.row, a.column) < std::tie(b.sheetOrder, b.row, b.column);
  });
  for (const Found& f : found) AddEnd(arrows, *sheet, *f.sheet, {CellRect(f.row, f.column)});
  return arrows;
}

CellArrows DirectPrecedents(const Application& app, const std::shared_ptr<Worksheet>& sheet, int32_t row,
                            int32_t column) {
  CellArrows arrows;
  if (!sheet) return arrows;
  const Cell* cell = sheet->CalculatedCells().CellAt(row, column);
  if (!cell || !cell->HasFormula()) return arrows;
  std::vector<std::pair<const Worksheet*, std::vector<Rect>>> seen;
  ForEachReference(app, sheet, cell->formula, [&](const Range& range) {
    std::pair<const Worksheet*, std::vector<Rect>> key{range.Sheet().get(), range.Rects()};
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) return;
    seen.push_back(key);
    AddEnd(arrows, *sheet, range.Sheet(), range.Rects());
  });
  return arrows;
}

std::vector<std::vector<CellKey>> TracerArrows::Levels(const Worksheet& sheet, int32_t row, int32_t column,
                                                       Toward toward) const {
  const Cells& drawn = Of(toward);
  std::vector<std::vector<CellKey>> levels;
  if (!drawn.count({row, column})) return levels;
  std::set<CellKey> visited{{row, column}};
  levels.push_back({{row, column}});
  // The level after the last holds the formula cells reached but not drawn.
  std::vector<CellKey> undrawn;
  while (!levels.back().empty()) {
    std::vector<CellKey> next;
    for (const CellKey& key : levels.back()) {
      auto found = drawn.find(key);
      if (found == drawn.end()) continue;
      for (const ArrowEnd& end : found->second.sameSheet)
        for (const Rect& area : end.areas)
          sheet.CalculatedCells().VisitCells(area, [&](int32_t r, int32_t c, const Cell& cell) {
            if (!cell.HasFormula() || !visited.insert({r, c}).second) return;
            (drawn.count({r, c}) ? next : undrawn).push_back({r, c});
          });
    }
    levels.push_back(std::move(next));
  }
  levels.back() = std::move(undrawn);
  return levels;
}

void TracerArrows::Show(const std::shared_ptr<Worksheet>& sheet, int32_t row, int32_t column, Toward toward,
                        bool remove) {
  Cells& drawn = Of(toward);
  auto levels = Levels(*sheet, row, column, toward);
  if (remove) {
    // The last entry is the undrawn frontier; the one before it the last level drawn.
    if (levels.size() < 2) return;
    for (const CellKey& key : levels[levels.size() - 2]) drawn.erase(key);
    return;
  }
  const auto app = sheet->App();
  if (!app) return;
  const std::vector<CellKey> toDraw = levels.empty() ? std::vector<CellKey>{{row, column}} : levels.back();
  for (const auto& [r, c] : toDraw)
    drawn[{r, c}] =
        toward == Toward::Dependents ? DirectDependents(*app, sheet, r, c) : DirectPrecedents(*app, sheet, r, c);
}

const CellArrows* TracerArrows::Drawn(int32_t row, int32_t column, Toward toward) const {
  const Cells& drawn = Of(toward);
  auto found = drawn.find({row, column});
  return found == drawn.end() ? nullptr : &found->second;
}

void TracerArrows::Clear() {
  drawn_[0].clear();
  drawn_[1].clear();
}

// --- The members of Range and Worksheet that draw, walk and clear arrows.

void Range::ShowPrecedents(bool Remove) {
  if (Enter("Range", "ShowPrecedents", Access::Call)) return;
  sheet_->Arrows().Show(sheet_, First().top, First().left, TracerArrows::Toward::Precedents, Remove);
}

void Range::ShowDependents(bool Remove) {
  if (Enter("Range", "ShowDependents", Access::Call)) return;
  sheet_->Arrows().Show(sheet_, First().top, First().left, TracerArrows::Toward::Dependents, Remove);
}

std::shared_ptr<Range> Range::NavigateArrow(bool TowardPrecedent, int32_t ArrowNumber, int32_t LinkNumber) {
  if (Enter("Range", "NavigateArrow", Access::Call)) return nullptr;
  const Rect start = CellRect(First().top, First().left);
  const auto toward = TowardPrecedent ? TracerArrows::Toward::Precedents : TracerArrows::Toward::Dependents;
  const CellArrows* drawn = sheet_->Arrows().Drawn(start.top, start.left, toward);
  if (!drawn || ArrowNumber < 1 || LinkNumber < 1) MethodFailed("Range", "NavigateArrow");

  // Past the last arrow the walk comes back to where it started.
  ArrowEnd end{sheet_, {start}};
  const auto sameSheet = int32_t(drawn->sameSheet.size());
  if (ArrowNumber <= sameSheet) {
    if (LinkNumber != 1) MethodFailed("Range", "NavigateArrow");
    end = drawn->sameSheet[size_t(ArrowNumber - 1)];
  } else if (ArrowNumber == drawn->ArrowCount()) {
    if (LinkNumber > int32_t(drawn->otherSheets.size())) MethodFailed("Range", "NavigateArrow");
    end = drawn->otherSheets[size_t(LinkNumber - 1)];
  }

  auto target = end.sheet.lock();
  auto book = target ? target->Book() : nullptr;
  auto app = book ? book->App() : nullptr;
  if (!app || !target->IsVisible()) MethodFailed("Range", "NavigateArrow");
  book->SetCurrentSheet(target);
  app->SetCurrentWorkbook(book);
  const Rect& first = end.areas.front();
  target->SelectAreas(end.areas, CellRect(first.top, first.left));
  return std::make_shared<Range>(target, end.areas);
}

void Worksheet::ClearArrows() {
  if (Enter("Worksheet", "ClearArrows", Access::Call)) return;
  arrows_.Clear();
}

}  // namespace excel
