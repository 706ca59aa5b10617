#include "platform/excel/CellStore.h"

#include "platform/excel/SmallMap.h"

namespace excel {

CellStore::CellStore(std::shared_ptr<FormatTables> tables)
    : tables_(std::move(tables)),
      formats_(kMaxColumns, kMaxRows),
      horizontal_(kMaxColumns, kMaxRows + 1),
      vertical_(kMaxColumns + 1, kMaxRows),
      rows_(kMaxRows, RowInfo{}),
      columns_(kMaxColumns, ColumnInfo{}) {}

const CellFormat& CellStore::FormatAt(int32_t row, int32_t column) const {
  return tables_->cells[formats_.At(row, column)];
}

namespace {

// Ids already handed to a visitor during one walk, so each record is seen once.
class SeenIds {
 public:
  // True the first time id comes up.
  bool First(uint32_t id) {
    if (id == last_) return false;
    last_ = id;
    if (seen_.Find(id)) return false;
    seen_.Insert(id, true);
    return true;
  }

 private:
  uint32_t last_ = UINT32_MAX;
  SmallMap<uint32_t, bool, 16> seen_;
};

}  // namespace

bool CellStore::VisitFormats(const Rect& area, const std::function<bool(const CellFormat&)>& visit) const {
  SeenIds seen;
  return formats_.Visit(area, [&](const Rect&, uint32_t id) { return !seen.First(id) || visit(tables_->cells[id]); });
}

namespace {

// Maps each id once through edit and interns the result.
template <class Table, class Record>
class Recoder {
 public:
  Recoder(Table& table, const std::function<void(Record&)>& edit) : table_(table), edit_(edit) {}
  uint32_t operator()(uint32_t id) {
    if (auto* done = done_.Find(id)) return *done;
    Record record = table_[id];
    edit_(record);
    uint32_t result = table_.Intern(record);
    done_.Insert(id, result);
    return result;
  }

 private:
  Table& table_;
  const std::function<void(Record&)>& edit_;
  SmallMap<uint32_t, uint32_t> done_;
};

}  // namespace

void CellStore::EditFormats(const Rect& area, const std::function<void(CellFormat&)>& edit) {
  Recoder<decltype(tables_->cells), CellFormat> recode(tables_->cells, edit);
  formats_.Transform(area, recode);
}

void CellStore::EditAllFormats(const std::function<void(CellFormat&)>& edit) {
  EditFormats(Rect{1, 1, kMaxRows, kMaxColumns}, edit);
}

void CellStore::ResetFormats(const Rect& area) {
  formats_.Assign(area, 0);
  // Clearing formats takes the cell's own lines with it, as Excel's does.
  horizontal_.Assign(Rect{area.top, area.left, area.bottom + 1, area.right}, 0);
  vertical_.Assign(Rect{area.top, area.left, area.bottom, area.right + 1}, 0);
}

bool CellStore::VisitEdges(Edges set, const Rect& area, const std::function<bool(const EdgeFormat&)>& visit) const {
  SeenIds seen;
  return EdgeGrid(set).Visit(area,
                             [&](const Rect&, uint32_t id) { return !seen.First(id) || visit(tables_->edges[id]); });
}

void CellStore::EditEdges(Edges set, const Rect& area, const std::function<void(EdgeFormat&)>& edit) {
  Recoder<decltype(tables_->edges), EdgeFormat> recode(tables_->edges, edit);
  EdgeGrid(set).Transform(area, recode);
}

const Cell* CellStore::CellAt(int32_t row, int32_t column) const {
  auto found = cells_.find(Key(row, column));
  return found == cells_.end() ? nullptr : &found->second;
}

void CellStore::SetCell(int32_t row, int32_t column, Cell cell) {
  if (cell.value.IsEmpty() && cell.formula.empty()) {
    cells_.erase(Key(row, column));
    return;
  }
  cells_[Key(row, column)] = std::move(cell);
}

void CellStore::ClearCells(const Rect& area) {
  auto it = cells_.lower_bound(Key(area.top, area.left));
  auto end = cells_.upper_bound(Key(area.bottom, area.right));
  while (it != end) {
    auto column = static_cast<int32_t>(it->first & 0xFFFF);
    if (column >= area.left && column <= area.right)
      it = cells_.erase(it);
    else
      ++it;
  }
}

void CellStore::VisitCells(const Rect& area,
                           const std::function<void(int32_t, int32_t, const Cell&)>& visit) const {
  auto it = cells_.lower_bound(Key(area.top, area.left));
  auto end = cells_.upper_bound(Key(area.bottom, area.right));
  for (; it != end; ++it) {
    auto column = static_cast<int32_t>(it->first & 0xFFFF);
    if (column >= area.left && column <= area.right) visit(static_cast<int32_t>(it->first >> 16), column, it->second);
  }
}

CellStore::Stats CellStore::Statistics() const {
  return Stats{formats_.SpanCount(), formats_.RunCount(), horizontal_.SpanCount() + vertical_.SpanCount(),
               horizontal_.RunCount() + vertical_.RunCount()};
}

}  // namespace excel
