#include "platform/excel/Snapshot.h"

#include <algorithm>

#include "platform/excel/detail/Refusals.h"
#include "platform/excel/Worksheet.h"
#include "platform/vba/Faults.h"

namespace excel {

using vba::faults::Access;
using vba::faults::Enter;

namespace {

// The lines of an area's cells in the edge grids' own positions: every line
// around and between them.
Rect HorizontalLines(const Rect& a) { return Rect{a.top, a.left, a.bottom + 1, a.right}; }
Rect VerticalLines(const Rect& a) { return Rect{a.top, a.left, a.bottom, a.right + 1}; }

std::vector<std::pair<Rect, uint32_t>> Pieces(const Grid& grid, const Rect& area) {
  std::vector<std::pair<Rect, uint32_t>> pieces;
  grid.Visit(area, [&](const Rect& piece, uint32_t id) {
    pieces.emplace_back(piece, id);
    return true;
  });
  return pieces;
}

bool Touches(const Rect& m, const std::vector<Rect>& areas) {
  return std::any_of(areas.begin(), areas.end(), [&](const Rect& a) { return Intersect(a, m).has_value(); });
}

}  // namespace

Snapshot Worksheet::TakeSnapshot(const Rect& area) const { return TakeSnapshot(std::vector<Rect>{area}); }

Snapshot Worksheet::TakeSnapshot(const std::vector<Rect>& areas) const {
  if (Enter("Worksheet", "TakeSnapshot", Access::Call)) return {};
  Snapshot snap;
  snap.sheet_ = this;
  snap.areas_ = areas;
  const CellStore& store = StoredCells();
  for (const Rect& a : areas) {
    Snapshot::Block block;
    block.area = a;
    block.formats = Pieces(store.FormatGrid(), a);
    block.horizontal = Pieces(store.EdgeGrid(CellStore::Edges::Horizontal), HorizontalLines(a));
    block.vertical = Pieces(store.EdgeGrid(CellStore::Edges::Vertical), VerticalLines(a));
    store.VisitCells(a, [&](int32_t row, int32_t column, const Cell& cell) {
      block.cells.push_back({row, column, cell});
    });
    store.Rows().Visit(a.top, a.bottom, [&](int32_t first, int32_t last, const RowInfo& info) {
      block.rows.push_back({first, last, info});
      return true;
    });
    store.Columns().Visit(a.left, a.right, [&](int32_t first, int32_t last, const ColumnInfo& info) {
      block.columns.push_back({first, last, info});
      return true;
    });
    snap.blocks_.push_back(std::move(block));
  }
  for (const Rect& m : store.MergedAreas())
    if (Touches(m, areas)) snap.merged_.push_back(m);
  for (const auto& [first, a] : store.ArrayFormulas())
    if (Touches(a, areas)) snap.arrays_.push_back(a);
  const auto& conditions = store.Conditions();
  for (size_t i = 0; i < conditions.size(); ++i) {
    std::vector<Rect> inside;
    for (const Rect& c : conditions[i]->areas)
      for (const Rect& a : areas)
        if (auto piece = Intersect(c, a)) inside.push_back(*piece);
    if (!inside.empty()) snap.conditions_.push_back({conditions[i], *conditions[i], std::move(inside), i});
  }
  return snap;
}

void Worksheet::RestoreSnapshot(const Snapshot& snap) {
  if (Enter("Worksheet", "RestoreSnapshot", Access::Call)) return;
  if (snap.sheet_ == nullptr) return;
  if (snap.sheet_ != this) MethodFailed("_Worksheet", "RestoreSnapshot");
  CellStore& store = store_;

  for (const Rect& a : snap.areas_) store.RemoveConditions(a);
  auto& merged = store.MergedAreas();
  std::erase_if(merged, [&](const Rect& m) { return Touches(m, snap.areas_) || Touches(m, snap.merged_); });

  for (const auto& block : snap.blocks_) {
    for (const auto& [piece, id] : block.formats) store.FormatGrid().Assign(piece, id);
    for (const auto& [piece, id] : block.horizontal)
      store.EdgeGrid(CellStore::Edges::Horizontal).Assign(piece, id);
    for (const auto& [piece, id] : block.vertical) store.EdgeGrid(CellStore::Edges::Vertical).Assign(piece, id);
    store.ClearCells(block.area);
    for (const auto& filled : block.cells) store.SetCell(filled.row, filled.column, filled.cell);
    for (const auto& run : block.rows) store.Rows().Assign(run.first, run.last, run.value);
    for (const auto& run : block.columns) store.Columns().Assign(run.first, run.last, run.value);
  }
  merged.insert(merged.end(), snap.merged_.begin(), snap.merged_.end());
  // An array formula a restored write had made ordinary is one again.
  for (const Rect& a : snap.arrays_)
    if (const Cell* first = store.CellAt(a.top, a.left); first && first->HasFormula()) store.SetArrayFormula(a, *first);

  auto& conditions = store.Conditions();
  for (const auto& taken : snap.conditions_) {
    auto found = std::find(conditions.begin(), conditions.end(), taken.record);
    std::vector<Rect> areas;
    if (found != conditions.end()) areas = std::move(taken.record->areas);
    *taken.record = taken.copy;
    areas.insert(areas.end(), taken.areas.begin(), taken.areas.end());
    taken.record->areas = std::move(areas);
    if (found == conditions.end()) {
      size_t at = std::min(taken.position, conditions.size());
      conditions.insert(conditions.begin() + static_cast<std::ptrdiff_t>(at), taken.record);
    }
  }
}

}  // namespace excel
