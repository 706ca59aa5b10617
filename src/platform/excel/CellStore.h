#pragma once
// What one worksheet holds: cell formats in a run-length grid, border lines
// in two more (horizontal edges and vertical edges, so neighbouring cells
// share the line between them), row and column sizes as run maps, values in a
// sparse map and merged areas as a list. Costs follow the formatted blocks
// and the filled cells, never the cells a format covers.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/excel/CellFormat.h"
#include "platform/excel/Grid.h"
#include "platform/excel/Reference.h"
#include "platform/excel/RunMap.h"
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

// A cell that holds something. The formula text is filled in by the formula
// layer; a constant has none.
struct Cell {
  vba::Variant value;
  std::string formula;
  bool apostrophe = false;  // the text was entered with a leading apostrophe
};

class CellStore {
 public:
  enum class Edges {
    Horizontal,  // the line above row r of column c, r = 1 .. rows + 1
    Vertical,    // the line left of column c in row r, c = 1 .. columns + 1
  };

  explicit CellStore(std::shared_ptr<FormatTables> tables);

  FormatTables& Tables() const { return *tables_; }

  // Cell formats.
  const CellFormat& FormatAt(int32_t row, int32_t column) const;
  // Calls visit once with each distinct format inside area; stops when visit
  // returns false and returns false then.
  bool VisitFormats(const Rect& area, const std::function<bool(const CellFormat&)>& visit) const;
  // Changes the format of every cell of area by edit, once per distinct record.
  void EditFormats(const Rect& area, const std::function<void(CellFormat&)>& edit);
  void EditAllFormats(const std::function<void(CellFormat&)>& edit);
  void ResetFormats(const Rect& area);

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
  void ClearCells(const Rect& area);
  // Calls visit(row, column, cell) for the filled cells of area, row by row.
  void VisitCells(const Rect& area, const std::function<void(int32_t, int32_t, const Cell&)>& visit) const;
  size_t FilledCount() const { return cells_.size(); }

  // Merged areas, which never overlap.
  std::vector<Rect>& MergedAreas() { return merged_; }
  const std::vector<Rect>& MergedAreas() const { return merged_; }

  // Size of the structures, for tests and the benchmark.
  struct Stats {
    size_t formatSpans, formatRuns, edgeSpans, edgeRuns;
  };
  Stats Statistics() const;

 private:
  static uint64_t Key(int32_t row, int32_t column) { return uint64_t(row) << 16 | uint64_t(column); }

  Grid& EdgeGrid(Edges set) { return set == Edges::Horizontal ? horizontal_ : vertical_; }
  const Grid& EdgeGrid(Edges set) const { return set == Edges::Horizontal ? horizontal_ : vertical_; }

  std::shared_ptr<FormatTables> tables_;
  Grid formats_;
  Grid horizontal_;
  Grid vertical_;
  RunMap<RowInfo> rows_;
  RunMap<ColumnInfo> columns_;
  std::map<uint64_t, Cell> cells_;
  std::vector<Rect> merged_;
};

}  // namespace excel
