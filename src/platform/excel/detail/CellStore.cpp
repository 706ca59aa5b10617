#include "platform/excel/detail/CellStore.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

#include "platform/excel/detail/NumberFormat.h"
#include "platform/excel/detail/SmallMap.h"

namespace excel {

CellStore::CellStore(std::shared_ptr<FormatTables> tables)
    : tables_(std::move(tables)),
      formats_(kMaxColumns, kMaxRows),
      horizontal_(kMaxColumns, kMaxRows + 1),
      vertical_(kMaxColumns + 1, kMaxRows),
      rows_(kMaxRows, RowInfo{}),
      columns_(kMaxColumns, ColumnInfo{}) {}

CellStore::~CellStore() { FreeCells(); }

void CellStore::FreeCells() {
  cellColumns_.clear();
  pool_.Clear();
  filled_ = 0;
}

// A slot taken is a cell made: nothing can fail between the two.
static_assert(std::is_nothrow_move_constructible_v<Cell>);

Cell* CellStore::Pool::New(Cell&& cell) {
  Slot* slot = free_;
  if (slot) {
    free_ = slot->next;
  } else {
    if (blocks_.empty() || used_ == BlockSize(blocks_.size() - 1)) {
      blocks_.push_back(std::make_unique<Slot[]>(BlockSize(blocks_.size())));
      used_ = 0;
    }
    slot = &blocks_.back()[used_++];
  }
  return new (&slot->cell) Cell(std::move(cell));
}

void CellStore::Pool::Delete(Cell* cell) {
  cell->~Cell();
  Slot* slot = reinterpret_cast<Slot*>(cell);
  slot->next = free_;
  free_ = slot;
}

void CellStore::Pool::Clear() {
  // The cells are ended block by block in the order they lie in memory,
  // skipping the free slots (a file's cells come row by row, the index
  // holds them column by column: a walk through it would miss the cache at
  // every cell).
  std::vector<Slot*> gone;
  for (Slot* slot = free_; slot; slot = slot->next) gone.push_back(slot);
  std::sort(gone.begin(), gone.end(), std::less<Slot*>());
  for (size_t b = 0; b < blocks_.size(); ++b) {
    Slot* const first = blocks_[b].get();
    Slot* const end = first + (b + 1 == blocks_.size() ? used_ : BlockSize(b));
    auto skip = std::lower_bound(gone.begin(), gone.end(), first, std::less<Slot*>());
    for (Slot* slot = first; slot != end; ++slot) {
      if (skip != gone.end() && *skip == slot) {
        ++skip;
        continue;
      }
      slot->cell.~Cell();
    }
  }
  blocks_.clear();
  used_ = 0;
  free_ = nullptr;
}

const CellFormat& CellStore::FormatAt(int32_t row, int32_t column) const { return FormatOf(formats_.At(row, column)); }

bool CellStore::ShowsDate(int32_t row, int32_t column) const {
  const uint32_t id = FormatId(formats_.At(row, column));
  auto found = dateFormats_.find(id);
  if (found == dateFormats_.end())
    found = dateFormats_.emplace(id, IsDateNumberFormat(tables_->cells[id].numberFormat)).first;
  return found->second;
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
  return formats_.Visit(area, [&](const Rect&, uint32_t id) {
    id = FormatId(id);
    return !seen.First(id) || visit(tables_->cells[id]);
  });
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

// A block given to whole rows or columns formats them, not their cells.
static bool OfRowsOrColumns(const Rect& area) { return area.IsWholeRows() || area.IsWholeColumns(); }

void CellStore::EditFormats(const Rect& area, const std::function<void(CellFormat&)>& edit) {
  Recoder<decltype(tables_->cells), CellFormat> recode(tables_->cells, edit);
  const uint32_t own = OfRowsOrColumns(area) ? 0 : kOwnFormat;
  formats_.Transform(area, [&](uint32_t id) { return recode(FormatId(id)) | (id & kOwnFormat) | own; });
}

void CellStore::MarkOwnFormats(const Rect& area) {
  if (OfRowsOrColumns(area)) return;
  // Lines drawn cell by cell mostly find the mark there already; a look
  // costs less than an edit.
  if (formats_.Visit(area, [](const Rect&, uint32_t id) { return (id & kOwnFormat) != 0; })) return;
  formats_.Transform(area, [](uint32_t id) { return id | kOwnFormat; });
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

std::vector<CellStore::Column>::const_iterator CellStore::ColumnFrom(int32_t column) const {
  return std::lower_bound(cellColumns_.begin(), cellColumns_.end(), column,
                          [](const Column& c, int32_t value) { return c.column < value; });
}

const CellStore::Column* CellStore::ColumnOf(int32_t column) const {
  // Filled columns mostly come side by side: the place the first one gives
  // is tried before a search.
  if (cellColumns_.empty()) return nullptr;
  if (const auto guess = size_t(int64_t(column) - cellColumns_.front().column);
      guess < cellColumns_.size() && cellColumns_[guess].column == column)
    return &cellColumns_[guess];
  auto found = ColumnFrom(column);
  return found != cellColumns_.end() && found->column == column ? &*found : nullptr;
}

size_t CellStore::ChunkFrom(const Column& column, int32_t row) {
  return size_t(std::lower_bound(column.chunks.begin(), column.chunks.end(), row,
                                 [](const Chunk& c, int32_t value) { return c.Last() < value; }) -
                column.chunks.begin());
}

std::optional<CellStore::Found> CellStore::Find(int32_t row, int32_t column) const {
  const Column* c = ColumnOf(column);
  if (!c) return std::nullopt;
  return FindIn(*c, row);
}

std::optional<CellStore::Found> CellStore::FindIn(const Column& column, int32_t row) const {
  const Column* const c = &column;
  auto holds = [&](size_t k) {
    return k < c->chunks.size() && c->chunks[k].First() <= row && c->chunks[k].Last() >= row;
  };
  size_t k = lastChunk_;
  if (!holds(k)) {
    // A column filled from the top holds whole chunks: the row tells which.
    k = size_t(int64_t(row) - c->chunks.front().First()) / kChunkRows;
    if (!holds(k)) {
      k = ChunkFrom(*c, row);
      if (k == c->chunks.size()) return std::nullopt;
    }
    lastChunk_ = k;
  }
  const Chunk& chunk = c->chunks[k];
  const auto& rows = chunk.rows;
  // So do filled rows, a gap (a row inserted) before or after the one looked for.
  if (const auto guess = size_t(int64_t(row) - chunk.First()); guess < rows.size() && rows[guess] == row)
    return Found{const_cast<Column*>(c), k, guess};
  if (const auto guess = size_t(int64_t(rows.size()) - 1 - (int64_t(chunk.Last()) - row));
      guess < rows.size() && rows[guess] == row)
    return Found{const_cast<Column*>(c), k, guess};
  auto at = std::lower_bound(rows.begin(), rows.end(), row);
  if (*at != row) return std::nullopt;
  return Found{const_cast<Column*>(c), k, size_t(at - rows.begin())};
}

const Cell* CellStore::CellAt(int32_t row, int32_t column) const {
  auto found = Find(row, column);
  return found ? found->column->chunks[found->chunk].cells[found->at] : nullptr;
}

void CellStore::Erase(const Found& found) {
  auto& chunks = found.column->chunks;
  Chunk& chunk = chunks[found.chunk];
  pool_.Delete(chunk.cells[found.at]);
  --filled_;
  chunk.rows.erase(chunk.rows.begin() + std::ptrdiff_t(found.at));
  chunk.cells.erase(chunk.cells.begin() + std::ptrdiff_t(found.at));
  chunk.Mark();
  if (!chunk.rows.empty()) return;
  chunks.erase(chunks.begin() + std::ptrdiff_t(found.chunk));
  if (chunks.empty()) cellColumns_.erase(cellColumns_.begin() + (found.column - cellColumns_.data()));
}

void CellStore::Insert(int32_t row, int32_t column, Cell cell) {
  auto c = cellColumns_.begin() + (ColumnFrom(column) - cellColumns_.cbegin());
  if (c == cellColumns_.end() || c->column != column) c = cellColumns_.insert(c, Column{column, {}});
  auto& chunks = c->chunks;
  Cell* stored = pool_.New(std::move(cell));
  ++filled_;
  if (chunks.empty()) {
    chunks.push_back(Chunk{{row}, {stored}, row, row});
    return;
  }
  size_t k = std::min(ChunkFrom(*c, row), chunks.size() - 1);
  if (chunks[k].rows.size() == kChunkRows) {
    if (row > chunks[k].Last()) {
      // Rows added at a column's end fill whole chunks.
      chunks.insert(chunks.begin() + std::ptrdiff_t(k + 1), Chunk{{row}, {stored}, row, row});
      return;
    } else {
      Chunk tail;
      const auto half = std::ptrdiff_t(kChunkRows / 2);
      Chunk& full = chunks[k];
      tail.rows.assign(full.rows.begin() + half, full.rows.end());
      tail.cells.assign(full.cells.begin() + half, full.cells.end());
      full.rows.resize(size_t(half));
      full.cells.resize(size_t(half));
      full.Mark();
      tail.Mark();
      chunks.insert(chunks.begin() + std::ptrdiff_t(k + 1), std::move(tail));
      if (row > chunks[k].Last()) ++k;
    }
  }
  Chunk& chunk = chunks[k];
  const auto at = std::lower_bound(chunk.rows.begin(), chunk.rows.end(), row) - chunk.rows.begin();
  chunk.rows.insert(chunk.rows.begin() + at, row);
  chunk.cells.insert(chunk.cells.begin() + at, stored);
  chunk.Mark();
}

void CellStore::Store(int32_t row, int32_t column, Cell cell) {
  const auto found = Find(row, column);
  if (cell.value.IsEmpty() && cell.formula.empty()) {
    if (found) Erase(*found);
  } else if (found) {
    *found->column->chunks[found->chunk].cells[found->at] = std::move(cell);
  } else {
    Insert(row, column, std::move(cell));
  }
}

void CellStore::SetCell(int32_t row, int32_t column, Cell cell) {
  ForgetArrays(Rect{row, column, row, column});
  Store(row, column, std::move(cell));
  if (auto observer = observer_.lock()) observer->CellsChanged(Rect{row, column, row, column});
}

void CellStore::SetFormula(int32_t row, int32_t column, std::string_view text) {
  if (const Cell* found = CellAt(row, column)) return SetFormula(*found, row, column, text);
  ForgetArrays(Rect{row, column, row, column});
  Cell cell;
  cell.formula = text;
  Store(row, column, std::move(cell));
  if (auto observer = observer_.lock()) observer->CellsChanged(Rect{row, column, row, column});
}

void CellStore::SetFormula(const Cell& cell, int32_t row, int32_t column, std::string_view text) {
  ForgetArrays(Rect{row, column, row, column});
  PutFormula(cell, text);  // one of the pool's cells
  FormulasChanged(Rect{row, column, row, column});
}

void CellStore::FormulasChanged(const Rect& area) {
  if (auto observer = observer_.lock()) observer->CellsChanged(area);
}

void CellStore::SetArrayFormula(Rect area, Cell first) {
  ForgetArrays(area);
  // Marked before calculation hears of the cell, so that it never takes the
  // formula up.
  arrays_[{area.top, area.left}] = area;
  Store(area.top, area.left, std::move(first));
  if (auto observer = observer_.lock()) observer->CellsChanged(Rect{area.top, area.left, area.top, area.left});
}

void CellStore::ForgetArrays(const Rect& area) {
  if (arrays_.empty()) return;
  // Rows above the first array's are clear of every one.
  if (area.bottom < arrays_.begin()->first.first) return;
  std::vector<std::pair<int32_t, int32_t>> gone;
  for (const auto& [first, a] : arrays_) {
    if (first.first > area.bottom) break;
    if (Intersect(a, area)) gone.push_back(first);
  }
  for (const auto& first : gone) {
    arrays_.erase(first);
    // The first cell's formula is calculated from now on.
    if (auto observer = observer_.lock())
      observer->CellsChanged(Rect{first.first, first.second, first.first, first.second});
  }
}

void CellStore::SetResult(int32_t row, int32_t column, vba::Variant value) {
  if (auto found = Find(row, column)) {
    Cell& cell = *found->column->chunks[found->chunk].cells[found->at];
    if (cell.HasFormula()) cell.value = std::move(value);
  }
}

void CellStore::ClearCells(const Rect& area) {
  ForgetArrays(area);
  ClearStored(area);
  if (auto observer = observer_.lock()) observer->CellsChanged(area);
}

void CellStore::ClearStored(const Rect& area) {
  for (auto c = cellColumns_.begin() + (ColumnFrom(area.left) - cellColumns_.cbegin());
       c != cellColumns_.end() && c->column <= area.right; ++c) {
    auto& chunks = c->chunks;
    size_t k = ChunkFrom(*c, area.top);
    const size_t firstChunk = k;
    for (; k < chunks.size() && chunks[k].First() <= area.bottom; ++k) {
      Chunk& chunk = chunks[k];
      const auto from = std::lower_bound(chunk.rows.begin(), chunk.rows.end(), area.top) - chunk.rows.begin();
      const auto to = std::upper_bound(chunk.rows.begin(), chunk.rows.end(), area.bottom) - chunk.rows.begin();
      for (auto i = from; i < to; ++i) pool_.Delete(chunk.cells[size_t(i)]);
      filled_ -= size_t(to - from);
      chunk.rows.erase(chunk.rows.begin() + from, chunk.rows.begin() + to);
      chunk.cells.erase(chunk.cells.begin() + from, chunk.cells.begin() + to);
      chunk.Mark();
    }
    chunks.erase(std::remove_if(chunks.begin() + std::ptrdiff_t(firstChunk), chunks.begin() + std::ptrdiff_t(k),
                                [](const Chunk& chunk) { return chunk.rows.empty(); }),
                 chunks.begin() + std::ptrdiff_t(k));
  }
  std::erase_if(cellColumns_, [](const Column& c) { return c.chunks.empty(); });
}

int64_t CellStore::FilledIn(const Rect& area) const {
  int64_t n = 0;
  for (auto c = ColumnFrom(area.left); c != cellColumns_.end() && c->column <= area.right; ++c)
    for (size_t k = ChunkFrom(*c, area.top); k < c->chunks.size() && c->chunks[k].First() <= area.bottom; ++k) {
      const auto& rows = c->chunks[k].rows;
      n += std::upper_bound(rows.begin(), rows.end(), area.bottom) -
           std::lower_bound(rows.begin(), rows.end(), area.top);
    }
  return n;
}

std::optional<int32_t> CellStore::NextFilledInRow(int32_t row, int32_t column, int step) const {
  auto filled = [&](const Column& c) {
    const size_t k = ChunkFrom(c, row);
    return k < c.chunks.size() && std::binary_search(c.chunks[k].rows.begin(), c.chunks[k].rows.end(), row);
  };
  if (step > 0) {
    for (auto c = ColumnFrom(column + 1); c != cellColumns_.end(); ++c)
      if (filled(*c)) return c->column;
    return std::nullopt;
  }
  for (auto c = std::make_reverse_iterator(ColumnFrom(column)); c != cellColumns_.rend(); ++c)
    if (filled(*c)) return c->column;
  return std::nullopt;
}

std::optional<int32_t> CellStore::NextFilledInColumn(int32_t row, int32_t column, int step) const {
  const Column* c = ColumnOf(column);
  if (!c) return std::nullopt;
  if (step > 0) {
    const size_t k = ChunkFrom(*c, row + 1);
    if (k == c->chunks.size()) return std::nullopt;
    const auto& rows = c->chunks[k].rows;
    return *std::lower_bound(rows.begin(), rows.end(), row + 1);
  }
  size_t k = ChunkFrom(*c, row);
  if (k == c->chunks.size() || c->chunks[k].First() >= row) {
    if (k == 0) return std::nullopt;
    return c->chunks[k - 1].Last();
  }
  const auto& rows = c->chunks[k].rows;
  return *std::prev(std::lower_bound(rows.begin(), rows.end(), row));
}

void CellStore::MoveLines(bool rows, int32_t first, int32_t by) {
  const int32_t max = rows ? kMaxRows : kMaxColumns;
  auto band = [&](int32_t lo, int32_t hi) { return rows ? Rect{lo, 1, hi, kMaxColumns} : Rect{1, lo, kMaxRows, hi}; };
  if (by > 0) ClearStored(band(std::max(first, max - by + 1), max));
  if (rows) {
    for (Column& c : cellColumns_)
      for (size_t k = ChunkFrom(c, first); k < c.chunks.size(); ++k) {
        for (int32_t& row : c.chunks[k].rows)
          if (row >= first) row += by;
        c.chunks[k].Mark();
      }
  } else {
    for (auto c = cellColumns_.begin() + (ColumnFrom(first) - cellColumns_.cbegin()); c != cellColumns_.end(); ++c)
      c->column += by;
  }
  if (auto observer = observer_.lock()) observer->CellsChanged(band(std::max(1, std::min(first, first + by)), max));
}

std::optional<Rect> CellStore::UsedBlock() const {
  std::optional<Rect> box;
  auto take = [&](const Rect& r) {
    if (!box) {
      box = r;
      return;
    }
    box->top = std::min(box->top, r.top);
    box->left = std::min(box->left, r.left);
    box->bottom = std::max(box->bottom, r.bottom);
    box->right = std::max(box->right, r.right);
  };
  for (const Column& c : cellColumns_) take(Rect{c.chunks.front().First(), c.column, c.chunks.back().Last(), c.column});
  formats_.Visit(Rect{1, 1, kMaxRows, kMaxColumns}, [&](const Rect& piece, uint32_t id) {
    if (id & kOwnFormat) take(piece);
    return true;
  });
  return box;
}

void CellStore::VisitCells(const Rect& area,
                           const std::function<void(int32_t, int32_t, const Cell&)>& visit) const {
  WalkCells(area, [&](int32_t row, int32_t column, const Cell& cell) {
    visit(row, column, cell);
    return true;
  });
}

void CellStore::RemoveConditions(const Rect& area) {
  for (auto& condition : conditions_) {
    std::vector<Rect> kept;
    for (const Rect& a : condition->areas)
      for (const Rect& piece : Subtract(a, area)) kept.push_back(piece);
    condition->areas = std::move(kept);
  }
  std::erase_if(conditions_, [](const auto& c) { return c->areas.empty(); });
}

CellStore::Stats CellStore::Statistics() const {
  return Stats{formats_.SpanCount(), formats_.RunCount(), horizontal_.SpanCount() + vertical_.SpanCount(),
               horizontal_.RunCount() + vertical_.RunCount()};
}

}  // namespace excel
