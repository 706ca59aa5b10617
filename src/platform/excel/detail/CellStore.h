#pragma once
// What one worksheet holds: cell formats in a run-length grid, border lines
// in two more (horizontal edges and vertical edges, so neighbouring cells
// share the line between them), row and column sizes as run maps, values in a
// sparse map, merged areas and conditional formats as lists. Costs follow the formatted blocks
// and the filled cells, never the cells a format covers.
//
// A format given to whole rows, whole columns or the sheet is the format of
// those rows or columns; a format that reached a cell through any smaller
// block (a border included) is the cell's own, and only those count for the
// used range, as Excel keeps row and column formats apart from its cells.
// The mark rides in the format grid's ids (kOwnFormat), so that moving,
// copying and restoring the grid carries it along.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/excel/detail/CellFormat.h"
#include "platform/excel/detail/ConditionalFormat.h"
#include "platform/excel/detail/Grid.h"
#include "platform/excel/Reference.h"
#include "platform/excel/detail/RunMap.h"
#include "platform/vba/Variant.h"

namespace excel {

// Heights and widths in pixels; kStandardSize means the sheet's standard
// size. A hidden row or column keeps its size for when it is shown again.
inline constexpr int32_t kStandardSize = -1;

struct RowInfo {
  int32_t heightPx = kStandardSize;
  bool hidden = false;
  int8_t outlineLevel = 0;
  friend bool operator==(const RowInfo&, const RowInfo&) = default;
};

struct ColumnInfo {
  int32_t widthPx = kStandardSize;
  bool hidden = false;
  int8_t outlineLevel = 0;
  friend bool operator==(const ColumnInfo&, const ColumnInfo&) = default;
};

// A formula's text in one heap block (its length, then its characters and a
// closing NUL), nothing for a constant, so that a cell of a constant carries
// no string and a formula costs a single allocation. It reads as a
// std::string_view.
class FormulaString {
 public:
  FormulaString() = default;
  explicit FormulaString(std::string_view text) : block_(Make(text)) {}
  FormulaString(const FormulaString& other) : block_(Make(other.Text())) {}
  FormulaString(FormulaString&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  ~FormulaString() { clear(); }
  FormulaString& operator=(const FormulaString& other) { return *this = other.Text(); }
  FormulaString& operator=(FormulaString&& other) noexcept {
    if (this != &other) {
      clear();
      block_ = std::exchange(other.block_, nullptr);
    }
    return *this;
  }
  FormulaString& operator=(std::string_view text) {
    if (text.size() == size() && !text.empty()) {
      std::memmove(Chars(), text.data(), text.size());
      return *this;
    }
    char* block = Make(text);
    clear();
    block_ = block;
    return *this;
  }
  FormulaString& operator=(const std::string& text) { return *this = std::string_view(text); }
  FormulaString& operator=(const char* text) { return *this = std::string_view(text); }

  std::string_view Text() const { return block_ ? std::string_view(Chars(), size()) : std::string_view(); }
  operator std::string_view() const { return Text(); }
  explicit operator std::string() const { return std::string(Text()); }
  bool empty() const { return block_ == nullptr; }
  const char* data() const { return block_ ? Chars() : ""; }
  const char* c_str() const { return data(); }
  size_t size() const {
    if (!block_) return 0;
    uint32_t n;
    std::memcpy(&n, block_, sizeof n);
    return n;
  }
  void clear() {
    delete[] block_;
    block_ = nullptr;
  }

  friend bool operator==(const FormulaString& a, const FormulaString& b) { return a.Text() == b.Text(); }
  friend bool operator==(const FormulaString& a, std::string_view b) { return a.Text() == b; }
  friend std::ostream& operator<<(std::ostream& out, const FormulaString& f) { return out << f.Text(); }

 private:
  static constexpr size_t kHead = sizeof(uint32_t);
  static char* Make(std::string_view text) {
    if (text.empty()) return nullptr;
    const auto n = uint32_t(text.size());
    char* block = new char[kHead + n + 1];
    std::memcpy(block, &n, kHead);
    std::memcpy(block + kHead, text.data(), n);
    block[kHead + n] = '\0';
    return block;
  }
  char* Chars() const { return block_ + kHead; }
  char* block_ = nullptr;  // null for no text
};

// A cell that holds something: a constant in value, or a formula (its A1
// text, "=" included, relative to the cell) with its last result in value.
struct Cell {
  vba::Variant value;
  FormulaString formula;
  bool apostrophe = false;  // the text was entered with a leading apostrophe

  // Where calculation last found the cell's formula among its own, so that
  // a read needs no search; a hint it checks before use, never copied, as
  // a copy is another cell (or the same cell holding something new).
  class Hint {
   public:
    static constexpr uint32_t kNone = UINT32_MAX;
    Hint() = default;
    Hint(const Hint&) noexcept {}
    Hint& operator=(const Hint&) noexcept {
      id_ = kNone;
      return *this;
    }
    uint32_t Get() const { return id_; }
    void Set(uint32_t id) const { id_ = id; }

   private:
    mutable uint32_t id_ = kNone;
  };
  Hint node;

  bool HasFormula() const { return !formula.empty(); }
};

// A hyperlink on a block of cells.
struct HyperlinkRecord {
  Rect anchor;
  std::string address;     // a file or web address, "" for a place in the workbook
  std::string subAddress;  // a place in the document ("Sheet2!A1")
  std::string screenTip;
};

class CellStore {
 public:
  // Hears of each change to what cells hold (not of a formula's result), once
  // it is made: calculation follows the cells through it.
  class Observer {
   public:
    virtual ~Observer() = default;
    virtual void CellsChanged(const Rect& area) = 0;
  };

  enum class Edges {
    Horizontal,  // the line above row r of column c, r = 1 .. rows + 1
    Vertical,    // the line left of column c in row r, c = 1 .. columns + 1
  };

  explicit CellStore(std::shared_ptr<FormatTables> tables);
  CellStore(const CellStore&) = delete;
  CellStore& operator=(const CellStore&) = delete;
  ~CellStore();

  FormatTables& Tables() const { return *tables_; }

  // The most filled cells one sheet holds: two whole columns. Writes check
  // against it before they store anything (Excel's "Out of memory").
  static constexpr int64_t kMaxFilledCells = int64_t(2) * kMaxRows;

  // The mark of a format of the cell's own on an id of FormatGrid().
  static constexpr uint32_t kOwnFormat = 0x8000'0000u;
  static uint32_t FormatId(uint32_t gridId) { return gridId & ~kOwnFormat; }
  // The record behind an id of FormatGrid().
  const CellFormat& FormatOf(uint32_t gridId) const { return tables_->cells[FormatId(gridId)]; }

  // Cell formats.
  const CellFormat& FormatAt(int32_t row, int32_t column) const;
  // Whether the cell's number format shows a date or time.
  bool ShowsDate(int32_t row, int32_t column) const;
  // Calls visit once with each distinct format inside area; stops when visit
  // returns false and returns false then.
  bool VisitFormats(const Rect& area, const std::function<bool(const CellFormat&)>& visit) const;
  // Changes the format of every cell of area by edit, once per distinct
  // record; the cells' formats become their own unless area is whole rows or
  // whole columns.
  void EditFormats(const Rect& area, const std::function<void(CellFormat&)>& edit);
  void EditAllFormats(const std::function<void(CellFormat&)>& edit);
  // Back to the default format, no longer the cells' own.
  void ResetFormats(const Rect& area);
  // Makes the formats of area's cells their own (a border drawn on them),
  // unless area is whole rows or whole columns.
  void MarkOwnFormats(const Rect& area);

  // Border lines; area is given in the edge grid's own positions.
  bool VisitEdges(Edges set, const Rect& area, const std::function<bool(const EdgeFormat&)>& visit) const;
  void EditEdges(Edges set, const Rect& area, const std::function<void(EdgeFormat&)>& edit);

  // Rows and columns.
  RunMap<RowInfo>& Rows() { return rows_; }
  const RunMap<RowInfo>& Rows() const { return rows_; }
  RunMap<ColumnInfo>& Columns() { return columns_; }
  const RunMap<ColumnInfo>& Columns() const { return columns_; }

  // Values. SetCell with an empty value and no formula empties the cell.
  const Cell* CellAt(int32_t row, int32_t column) const;
  void SetCell(int32_t row, int32_t column, Cell cell);
  // As SetCell with the cell's value kept and its formula now text (not
  // empty); the text is written in place where it is as long as the old.
  void SetFormula(int32_t row, int32_t column, std::string_view text);
  // The same for the cell CellAt(row, column) gave, not looked up again.
  void SetFormula(const Cell& cell, int32_t row, int32_t column, std::string_view text);
  // For many formulas rewritten side by side, each cell by one thread: the
  // formula cell CellAt gave (never one of an array formula) holds text, the
  // observer not told; FormulasChanged tells it of their block after.
  static void PutFormula(const Cell& cell, std::string_view text) { const_cast<Cell&>(cell).formula = text; }
  void FormulasChanged(const Rect& area);
  void ClearCells(const Rect& area);
  // Calls visit(row, column, cell) for the filled cells of area, row by row.
  void VisitCells(const Rect& area, const std::function<void(int32_t, int32_t, const Cell&)>& visit) const;
  // The same where visit returns false to stop, and false then. The cells
  // are read where they are stored: a single column is walked in place.
  template <class Visit>
  bool WalkCells(const Rect& area, Visit&& visit) const;
  size_t FilledCount() const { return filled_; }
  // How many cells of area are filled.
  int64_t FilledIn(const Rect& area) const;
  // A formula's result, written without telling the observer; a cell without
  // a formula is left alone.
  void SetResult(int32_t row, int32_t column, vba::Variant value);
  void SetObserver(std::weak_ptr<Observer> observer) { observer_ = std::move(observer); }
  // Moves the cells of the rows (columns) from first on by `by`, the cells
  // themselves staying where they are in memory; cells moved past the
  // sheet's end go. The rows (columns) a move up (left) lands on must be
  // empty. The observer hears of the rows (columns) from the nearer of first
  // and first + by on.
  void MoveLines(bool rows, int32_t first, int32_t by);
  // The nearest filled cell beyond (row, column) in its row (step +1 right,
  // -1 left) or in its column (down, up); nothing when there is none.
  std::optional<int32_t> NextFilledInRow(int32_t row, int32_t column, int step) const;
  std::optional<int32_t> NextFilledInColumn(int32_t row, int32_t column, int step) const;
  // The block from the first to the last row and column holding a value, a
  // formula or a format of its own (not one of its row's or column's);
  // nothing when no cell does.
  std::optional<Rect> UsedBlock() const;

  // Merged areas, which never overlap.
  std::vector<Rect>& MergedAreas() { return merged_; }
  const std::vector<Rect>& MergedAreas() const { return merged_; }

  // Array formulas read from a file, by their first cell, which holds the
  // formula; every cell of the area holds its cached result. They are kept,
  // not calculated; a write to any cell of one makes its cells ordinary.
  // SetArrayFormula puts the first cell and marks the area.
  void SetArrayFormula(Rect area, Cell first);
  std::map<std::pair<int32_t, int32_t>, Rect>& ArrayFormulas() { return arrays_; }
  const std::map<std::pair<int32_t, int32_t>, Rect>& ArrayFormulas() const { return arrays_; }
  bool IsArrayFormula(int32_t row, int32_t column) const { return !arrays_.empty() && arrays_.count({row, column}); }

  // Conditional formats in the order they were added (Excel's priority).
  // Shared so that a FormatCondition object sees later changes to its record.
  std::vector<std::shared_ptr<ConditionalFormat>>& Conditions() { return conditions_; }
  const std::vector<std::shared_ptr<ConditionalFormat>>& Conditions() const { return conditions_; }
  // Takes area out of every conditional format; formats left with no cells go.
  void RemoveConditions(const Rect& area);

  std::vector<std::shared_ptr<HyperlinkRecord>>& Hyperlinks() { return hyperlinks_; }
  const std::vector<std::shared_ptr<HyperlinkRecord>>& Hyperlinks() const { return hyperlinks_; }

  // The grids themselves, for copying formats block by block (snapshots).
  const Grid& FormatGrid() const { return formats_; }
  Grid& FormatGrid() { return formats_; }
  Grid& EdgeGrid(Edges set) { return set == Edges::Horizontal ? horizontal_ : vertical_; }
  const Grid& EdgeGrid(Edges set) const { return set == Edges::Horizontal ? horizontal_ : vertical_; }

  // Size of the structures, for tests and the benchmark.
  struct Stats {
    size_t formatSpans, formatRuns, edgeSpans, edgeRuns;
  };
  Stats Statistics() const;

 private:
  // The filled cells are kept column by column, each column's rows in chunks
  // of a few hundred in order, each chunk holding its rows and pointers to
  // its cells; the cells themselves sit in a pool of large blocks, so that a
  // cell stays where it is while others come, go or move, and a sheet's
  // cells go in few frees.
  static constexpr size_t kChunkRows = 256;
  struct Chunk {
    std::vector<int32_t> rows;
    std::vector<Cell*> cells;
    // rows.back() and rows.front() again, so that a search over chunks
    // reads the chunks alone.
    int32_t last = 0, first = 0;
    int32_t First() const { return first; }
    int32_t Last() const { return last; }
    // After rows changed.
    void Mark() {
      if (rows.empty()) return;
      first = rows.front();
      last = rows.back();
    }
  };
  struct Column {
    int32_t column;
    std::vector<Chunk> chunks;
  };
  class Pool {
   public:
    Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    ~Pool() { Clear(); }
    Cell* New(Cell&& cell);
    void Delete(Cell* cell);
    // Ends every cell and frees the blocks.
    void Clear();

   private:
    union Slot {
      Slot() {}
      ~Slot() {}
      Cell cell;
      Slot* next;
    };
    // Blocks grow to a size the allocator still keeps in its heap.
    static size_t BlockSize(size_t index) { return size_t(16) << std::min<size_t>(index, 6); }
    std::vector<std::unique_ptr<Slot[]>> blocks_;
    size_t used_ = 0;  // of the last block
    Slot* free_ = nullptr;
  };
  // Where one filled cell is: its column, chunk and place in the chunk.
  struct Found {
    Column* column;
    size_t chunk, at;
  };

  // The first column at or past column.
  std::vector<Column>::const_iterator ColumnFrom(int32_t column) const;
  const Column* ColumnOf(int32_t column) const;
  // The first chunk whose last row is at or past row.
  static size_t ChunkFrom(const Column& column, int32_t row);
  std::optional<Found> Find(int32_t row, int32_t column) const;
  // The same in one column, the chunk found kept for the next look-up.
  std::optional<Found> FindIn(const Column& column, int32_t row) const;
  void Erase(const Found& found);
  void Insert(int32_t row, int32_t column, Cell cell);
  // Calls visit(row, cell) for the cells of one column in [top, bottom].
  template <class Visit>
  static bool WalkColumn(const Column& column, int32_t top, int32_t bottom, Visit&& visit);
  // The same for the columns of area, row by row.
  template <class Visit>
  bool WalkRows(const Rect& area, Visit&& visit) const;
  // Calls visit(row, column, cell) for the cells of one row in [left, right].
  template <class Visit>
  bool WalkRow(int32_t row, int32_t left, int32_t right, Visit&& visit) const;
  void ClearStored(const Rect& area);
  void Store(int32_t row, int32_t column, Cell cell);
  void ForgetArrays(const Rect& area);
  void FreeCells();

  std::shared_ptr<FormatTables> tables_;
  mutable std::map<uint32_t, bool> dateFormats_;  // by format id, as they come up
  Grid formats_;
  Grid horizontal_;
  Grid vertical_;
  RunMap<RowInfo> rows_;
  RunMap<ColumnInfo> columns_;
  std::vector<Column> cellColumns_;  // those holding a cell, in order
  // The chunk the last look-up found, tried first: reads go to neighbours,
  // and the same place in the next column mostly holds the same rows.
  mutable size_t lastChunk_ = 0;
  Pool pool_;
  size_t filled_ = 0;
  std::vector<Rect> merged_;
  std::map<std::pair<int32_t, int32_t>, Rect> arrays_;
  std::vector<std::shared_ptr<ConditionalFormat>> conditions_;
  std::vector<std::shared_ptr<HyperlinkRecord>> hyperlinks_;
  std::weak_ptr<Observer> observer_;
};

template <class Visit>
bool CellStore::WalkColumn(const Column& column, int32_t top, int32_t bottom, Visit&& visit) {
  for (size_t k = ChunkFrom(column, top); k < column.chunks.size() && column.chunks[k].First() <= bottom; ++k) {
    const Chunk& chunk = column.chunks[k];
    for (size_t i = size_t(std::lower_bound(chunk.rows.begin(), chunk.rows.end(), top) - chunk.rows.begin());
         i < chunk.rows.size() && chunk.rows[i] <= bottom; ++i)
      if (!visit(chunk.rows[i], *chunk.cells[i])) return false;
  }
  return true;
}

template <class Visit>
bool CellStore::WalkRows(const Rect& area, Visit&& visit) const {
  // One cursor a column; its key orders by row, then column.
  struct Cursor {
    uint64_t key;
    const Column* column;
    size_t chunk, at;
  };
  constexpr uint64_t kDone = UINT64_MAX;
  auto keyOf = [](int32_t row, int32_t column) { return uint64_t(uint32_t(row)) << 32 | uint32_t(column); };
  auto rowOf = [](const Cursor& c) { return uint32_t(c.key >> 32); };
  std::vector<Cursor> cursors;
  for (auto c = ColumnFrom(area.left); c != cellColumns_.end() && c->column <= area.right; ++c) {
    const size_t k = ChunkFrom(*c, area.top);
    if (k == c->chunks.size()) continue;
    const Chunk& chunk = c->chunks[k];
    const size_t at = size_t(std::lower_bound(chunk.rows.begin(), chunk.rows.end(), area.top) - chunk.rows.begin());
    if (chunk.rows[at] <= area.bottom) cursors.push_back({keyOf(chunk.rows[at], c->column), &*c, k, at});
  }
  // Moves a cursor to its column's next cell of the area: false when none is left.
  auto advance = [&](Cursor& c) {
    const Chunk* chunk = &c.column->chunks[c.chunk];
    if (++c.at == chunk->rows.size()) {
      c.at = 0;
      if (++c.chunk == c.column->chunks.size()) return false;
      chunk = &c.column->chunks[c.chunk];
    }
    if (chunk->rows[c.at] > area.bottom) return false;
    c.key = keyOf(chunk->rows[c.at], c.column->column);
    return true;
  };
  auto visitAt = [&](const Cursor& c) {
    return visit(int32_t(rowOf(c)), c.column->column, *c.column->chunks[c.chunk].cells[c.at]);
  };
  // Row by row across the cursors while most have a cell in each row, which
  // costs the same for every cell; through a heap once they spread out.
  uint32_t row = UINT32_MAX;
  for (const Cursor& c : cursors) row = std::min(row, rowOf(c));
  while (!cursors.empty()) {
    size_t seen = 0;
    bool ended = false;
    uint32_t next = UINT32_MAX;
    for (Cursor& c : cursors) {
      if (rowOf(c) == row) {
        ++seen;
        if (!visitAt(c)) return false;
        if (!advance(c)) {
          c.key = kDone;
          ended = true;
          continue;
        }
      }
      next = std::min(next, rowOf(c));
    }
    if (ended) std::erase_if(cursors, [&](const Cursor& c) { return c.key == kDone; });
    row = next;
    if (seen * 4 < cursors.size()) break;
  }
  auto later = [](const Cursor& a, const Cursor& b) { return a.key > b.key; };
  std::make_heap(cursors.begin(), cursors.end(), later);
  while (!cursors.empty()) {
    std::pop_heap(cursors.begin(), cursors.end(), later);
    if (!visitAt(cursors.back())) return false;
    if (!advance(cursors.back())) {
      cursors.pop_back();
      continue;
    }
    std::push_heap(cursors.begin(), cursors.end(), later);
  }
  return true;
}

template <class Visit>
bool CellStore::WalkRow(int32_t row, int32_t left, int32_t right, Visit&& visit) const {
  const Column* c = ColumnOf(left);
  const Column* const end = cellColumns_.data() + cellColumns_.size();
  if (!c) c = cellColumns_.data() + (ColumnFrom(left) - cellColumns_.begin());
  // Columns side by side mostly hold their rows alike: the place the row
  // had in one column is tried in the next before a search.
  size_t k = 0, at = SIZE_MAX;
  for (; c != end && c->column <= right; ++c) {
    const Cell* cell = nullptr;
    if (k < c->chunks.size() && at < c->chunks[k].rows.size() && c->chunks[k].rows[at] == row) {
      cell = c->chunks[k].cells[at];
    } else if (const auto found = FindIn(*c, row)) {
      k = found->chunk;
      at = found->at;
      cell = c->chunks[k].cells[at];
    }
    if (cell && !visit(row, c->column, *cell)) return false;
  }
  return true;
}

template <class Visit>
bool CellStore::WalkCells(const Rect& area, Visit&& visit) const {
  if (area.left == area.right) {
    const Column* column = ColumnOf(area.left);
    return !column || WalkColumn(*column, area.top, area.bottom,
                                 [&](int32_t row, const Cell& cell) { return visit(row, area.left, cell); });
  }
  if (area.top == area.bottom) return WalkRow(area.top, area.left, area.right, visit);
  // A few cells of a few columns are looked up one by one, sooner than
  // gathered from their columns.
  constexpr int64_t kFewCells = 16;
  if (area.Count() <= kFewCells) {
    for (int32_t row = area.top; row <= area.bottom; ++row)
      for (int32_t column = area.left; column <= area.right; ++column)
        if (const Cell* cell = CellAt(row, column); cell && !visit(row, column, *cell)) return false;
    return true;
  }
  return WalkRows(area, visit);
}

}  // namespace excel
