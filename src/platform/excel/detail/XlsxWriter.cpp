#include "platform/excel/detail/XlsxWriter.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "platform/excel/detail/CellFormat.h"
#include "platform/excel/detail/CellStore.h"
#include "platform/excel/DefinedNames.h"
#include "platform/excel/detail/EdgeRules.h"
#include "platform/excel/detail/FunctionNames.h"
#include "platform/excel/Names.h"
#include "platform/excel/detail/NumberFormat.h"
#include "platform/excel/detail/Sizes.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/detail/XlsxPackage.h"
#include "platform/excel/detail/XlsxStyles.h"
#include "platform/shell/SafeFile.h"
#include "platform/vba/Convert.h"
#include "platform/vba/Error.h"

namespace excel::xlsx {

namespace {

namespace fs = std::filesystem;

// Why a save failed, for the message.
class SaveFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void Check(lxw_error error, const std::string& what) {
  if (error != LXW_NO_ERROR) throw SaveFailure(what + ": " + lxw_strerror(error));
}

// The same, naming the thing only when it failed.
template <class What>
void CheckAt(lxw_error error, What&& what) {
  if (error != LXW_NO_ERROR) throw SaveFailure(what() + ": " + lxw_strerror(error));
}

// Everything a cell shows of its format: the record and the four lines
// around it (the lines are shared with the neighbours, so each cell writes
// both its own and the neighbour's view of them).
struct Style {
  uint32_t format = 0, top = 0, bottom = 0, left = 0, right = 0;
  friend bool operator==(const Style&, const Style&) = default;
};

struct StyleHash {
  size_t operator()(const Style& s) const {
    size_t h = s.format;
    for (uint32_t v : {s.top, s.bottom, s.left, s.right}) h = h * 1000003u ^ v;
    return h;
  }
};

using Component = uint32_t Style::*;
constexpr Component kComponents[] = {&Style::format, &Style::top, &Style::bottom, &Style::left, &Style::right};

// A stretch of rows or columns, first..last, with the style of its cells
// that have no record of their own.
struct Segment {
  int32_t first, last;
  Style style;
  bool styled = true;  // rows only: whether the row has a format of its own
};

class SheetWriter {
 public:
  SheetWriter(lxw_workbook* book, lxw_worksheet* sheet, const Worksheet& source,
              std::unordered_map<Style, lxw_format*, StyleHash>& formats)
      : book_(book), sheet_(sheet), source_(source), store_(source.CalculatedCells()), formats_(formats) {}

  void Write() {
    worksheet_set_default_row(sheet_, PxToRowHeight(source_.StandardHeightPx()), LXW_FALSE);
    FindBackground();
    WriteColumns();
    WriteRows();
    for (const Rect& m : store_.MergedAreas())
      if (m.Count() > 1) AddMerge(m);
    WriteCells();
    WriteConditions();
  }

  // The sheet part's hyperlinks element and its relationships, which
  // libxlsxwriter cannot write (its links are one cell each and change the
  // address); empty for a sheet without links.
  struct LinkParts {
    std::string element, relationships;
  };
  LinkParts Hyperlinks() const;

 private:
  // A merge is its range and its top-left cell (WriteCells writes that one),
  // in time independent of its size: worksheet_merge_range writes a blank
  // into every cell of the area, so the range goes into libxlsxwriter's list
  // of merges directly, as the header declares it.
  void AddMerge(const Rect& m) {
    if (sheet_->merged_range_count == UINT16_MAX)
      throw SaveFailure("the sheet " + source_.SheetName() + " has too many merged areas");
    auto* range = static_cast<lxw_merged_range*>(calloc(1, sizeof(lxw_merged_range)));
    if (!range) throw std::bad_alloc();
    range->first_row = lxw_row_t(m.top - 1);
    range->last_row = lxw_row_t(m.bottom - 1);
    range->first_col = lxw_col_t(m.left - 1);
    range->last_col = lxw_col_t(m.right - 1);
    STAILQ_INSERT_TAIL(sheet_->merged_ranges, range, list_pointers);  // freed with the sheet
    ++sheet_->merged_range_count;
  }

  // The format a conditional format shows: only what it sets.
  lxw_format* ConditionFormatOf(const ConditionalFormat& c) {
    lxw_format* f = workbook_add_format(book_);
    if (!f) throw std::bad_alloc();
    if (c.fontColor) format_set_font_color(f, WriterColor(*c.fontColor));
    if (c.bold.value_or(false)) format_set_bold(f);
    if (c.italic.value_or(false)) format_set_italic(f);
    if (c.interiorColor) {
      format_set_pattern(f, LXW_PATTERN_SOLID);
      format_set_bg_color(f, WriterColor(*c.interiorColor));
    }
    return f;
  }

  void WriteConditions() {
    for (const auto& c : store_.Conditions()) {
      if (c->areas.empty()) continue;
      auto text = [](const std::string& formula) { return formula.empty() || formula[0] != '=' ? formula : formula.substr(1); };
      std::string first = text(c->formula1), second = text(c->formula2), areas;
      lxw_conditional_format cf{};
      if (c->type == xlExpression) {
        cf.type = LXW_CONDITIONAL_TYPE_FORMULA;
        cf.value_string = first.data();
      } else {
        cf.type = LXW_CONDITIONAL_TYPE_CELL;
        for (const ConditionOperator& op : kOperators)
          if (op.value == c->op) cf.criteria = op.writer;
        if (c->op == xlBetween || c->op == xlNotBetween) {
          cf.min_value_string = first.data();
          cf.max_value_string = second.data();
        } else {
          cf.value_string = first.data();
        }
      }
      cf.format = ConditionFormatOf(*c);
      for (const Rect& a : c->areas) areas += (areas.empty() ? "" : " ") + FormatArea(a, false, false);
      if (c->areas.size() > 1) cf.multi_range = areas.data();
      const Rect& a = c->areas.front();
      Check(worksheet_conditional_format_range(sheet_, lxw_row_t(a.top - 1), lxw_col_t(a.left - 1),
                                               lxw_row_t(a.bottom - 1), lxw_col_t(a.right - 1), &cf),
            "the conditional format of " + QualifierPrefix({}, source_.SheetName()) + areas);
    }
  }

  const Grid& Formats() const { return store_.FormatGrid(); }
  const Grid& Horizontal() const { return store_.EdgeGrid(CellStore::Edges::Horizontal); }
  const Grid& Vertical() const { return store_.EdgeGrid(CellStore::Edges::Vertical); }

  Style StyleAt(int32_t row, int32_t column) const {
    // The grid's ids carry the own-format mark; the record is the same.
    return {CellStore::FormatId(Formats().At(row, column)), Horizontal().At(row, column), Horizontal().At(row + 1, column),
            Vertical().At(row, column), Vertical().At(row, column + 1)};
  }

  // Where any of the grids changes along one line of cells: the starts of
  // the pieces of each grid's visit, shifted by offset.
  static void AddStarts(std::vector<int32_t>& starts, const Grid& grid, const Rect& line, bool alongRows,
                        int32_t offset) {
    grid.Visit(line, [&](const Rect& piece, uint32_t) {
      starts.push_back((alongRows ? piece.top : piece.left) - offset);
      return true;
    });
  }

  // The style of the last row along the columns: what a column format
  // carries. Then the rows whose last cell differs from it: row formats.
  void FindBackground() {
    std::vector<int32_t> starts{1};
    AddStarts(starts, Formats(), Rect{kMaxRows, 1, kMaxRows, kMaxColumns}, false, 0);
    AddStarts(starts, Horizontal(), Rect{kMaxRows, 1, kMaxRows + 1, kMaxColumns}, false, 0);
    AddStarts(starts, Vertical(), Rect{kMaxRows, 1, kMaxRows, kMaxColumns + 1}, false, 0);
    AddStarts(starts, Vertical(), Rect{kMaxRows, 2, kMaxRows, kMaxColumns + 1}, false, 1);
    columns_ = Segments(starts, kMaxColumns, [&](int32_t c) { return StyleAt(kMaxRows, c); });

    starts.assign({1});
    AddStarts(starts, Formats(), Rect{1, kMaxColumns, kMaxRows, kMaxColumns}, true, 0);
    AddStarts(starts, Horizontal(), Rect{1, kMaxColumns, kMaxRows + 1, kMaxColumns}, true, 0);
    AddStarts(starts, Horizontal(), Rect{2, kMaxColumns, kMaxRows + 1, kMaxColumns}, true, 1);
    AddStarts(starts, Vertical(), Rect{1, kMaxColumns, kMaxRows, kMaxColumns + 1}, true, 0);
    const Style last = columns_.back().style;
    rows_ = Segments(starts, kMaxRows, [&](int32_t r) { return StyleAt(r, kMaxColumns); });
    for (auto& row : rows_) row.styled = !(row.style == last);
  }

  template <class StyleOf>
  static std::vector<Segment> Segments(std::vector<int32_t>& starts, int32_t size, StyleOf&& styleOf) {
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    std::vector<Segment> out;
    for (size_t i = 0; i < starts.size(); ++i) {
      if (starts[i] < 1 || starts[i] > size) continue;
      const int32_t last = i + 1 < starts.size() ? std::min(starts[i + 1] - 1, size) : size;
      const Style style = styleOf(starts[i]);
      if (!out.empty() && out.back().style == style) out.back().last = last;
      else out.push_back({starts[i], last, style});
    }
    return out;
  }

  lxw_format* FormatOf(const Style& style) {
    auto found = formats_.find(style);
    if (found != formats_.end()) return found->second;
    lxw_format* f = workbook_add_format(book_);
    if (!f) throw std::bad_alloc();
    Describe(f, store_.Tables().cells[style.format], style);
    formats_.emplace(style, f);
    return f;
  }

  void Describe(lxw_format* f, const CellFormat& c, const Style& style) const {
    if (c.numberFormat != "General") {
      if (auto id = BuiltInNumberFormatId(c.numberFormat)) format_set_num_format_index(f, uint8_t(*id));
      else format_set_num_format(f, c.numberFormat.c_str());
    }
    format_set_font_name(f, c.fontName.c_str());
    format_set_font_size(f, c.fontSize);
    if (c.bold) format_set_bold(f);
    if (c.italic) format_set_italic(f);
    for (const Underline& u : kUnderlines)
      if (u.value == c.underline) {
        format_set_underline(f, u.writer);
        break;
      }
    if (c.strikethrough) format_set_font_strikeout(f);
    if (c.fontColor != kAutomaticColor) format_set_font_color(f, WriterColor(c.fontColor));
    if (c.pattern != xlPatternNone && c.interiorColor != kNoFill) {
      const int32_t pattern = c.pattern == xlPatternAutomatic ? xlPatternSolid : c.pattern;
      for (const Pattern& p : kPatterns)
        if (p.value == pattern) format_set_pattern(f, p.writer);
      // libxlsxwriter writes a solid fill's colour as its foreground; a
      // pattern draws in the foreground colour on the background.
      format_set_bg_color(f, WriterColor(c.interiorColor));
      if (pattern != xlPatternSolid && c.patternColor != kAutomaticColor)
        format_set_fg_color(f, WriterColor(c.patternColor));
    }
    for (const Alignment& a : kHorizontal)
      if (a.value == c.horizontalAlignment && a.writer != LXW_ALIGN_NONE) format_set_align(f, a.writer);
    for (const Alignment& a : kVertical)
      if (a.value == c.verticalAlignment && a.writer != LXW_ALIGN_NONE) format_set_align(f, a.writer);
    if (c.indentLevel > 0) format_set_indent(f, uint8_t(std::min(c.indentLevel, 250)));
    if (c.wrapText) format_set_text_wrap(f);
    if (c.shrinkToFit) format_set_shrink(f);
    if (c.orientation != xlHorizontal) format_set_rotation(f, RotationOf(c.orientation));

    using SetLine = void (*)(lxw_format*, uint8_t);
    using SetColor = void (*)(lxw_format*, lxw_color_t);
    auto line = [&](uint32_t id, SetLine set, SetColor color) {
      const EdgeFormat& e = store_.Tables().edges[id];
      if (!e.HasLine()) return;
      set(f, WriterLine(e));
      if (e.color != kAutomaticColor) color(f, WriterColor(e.color));
    };
    line(style.top, format_set_top, format_set_top_color);
    line(style.bottom, format_set_bottom, format_set_bottom_color);
    line(style.left, format_set_left, format_set_left_color);
    line(style.right, format_set_right, format_set_right_color);
    // One line style serves both diagonals in the file.
    if (c.diagonalUp.HasLine() || c.diagonalDown.HasLine()) {
      const EdgeFormat& e = c.diagonalDown.HasLine() ? c.diagonalDown : c.diagonalUp;
      format_set_diag_type(f, c.diagonalUp.HasLine() && c.diagonalDown.HasLine() ? LXW_DIAGONAL_BORDER_UP_DOWN
                              : c.diagonalUp.HasLine()                           ? LXW_DIAGONAL_BORDER_UP
                                                                                 : LXW_DIAGONAL_BORDER_DOWN);
      format_set_diag_border(f, WriterLine(e));
      if (e.color != kAutomaticColor) format_set_diag_color(f, WriterColor(e.color));
    }
    if (!c.locked) format_set_unlocked(f);
    if (c.formulaHidden) format_set_hidden(f);
  }

  static uint8_t WriterLine(const EdgeFormat& e) {
    const int32_t style = edge::LineStyleOf(e), weight = edge::WeightOf(e);
    for (const Line& l : kLines)
      if (l.lineStyle == style && l.weight == weight) return l.writer;
    return LXW_BORDER_THIN;
  }

  bool DefaultStyle(const Style& s) const { return s == Style{}; }

  // Column formats, widths, hidden columns and outline levels, in runs.
  void WriteColumns() {
    std::vector<int32_t> starts;
    for (const auto& [start, info] : store_.Columns().Runs()) starts.push_back(start);
    for (const auto& segment : columns_) starts.push_back(segment.first);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    auto segment = columns_.begin();
    for (size_t i = 0; i < starts.size(); ++i) {
      const int32_t first = starts[i], last = i + 1 < starts.size() ? starts[i + 1] - 1 : kMaxColumns;
      while (segment->last < first) ++segment;
      const ColumnInfo& info = store_.Columns().At(first);
      if (info == ColumnInfo{} && DefaultStyle(segment->style)) continue;
      lxw_row_col_options options{uint8_t(info.hidden), uint8_t(info.outlineLevel), 0};
      Check(worksheet_set_column_pixels_opt(sheet_, lxw_col_t(first - 1), lxw_col_t(last - 1),
                                            uint32_t(source_.WidthPx(info)),
                                            DefaultStyle(segment->style) ? nullptr : FormatOf(segment->style),
                                            &options),
            "column " + ColumnLetters(first));
    }
  }

  // Row formats, heights, hidden rows and outline levels, row by row.
  void WriteRows() {
    std::map<int32_t, const Segment*> styled;
    for (const auto& row : rows_)
      if (row.styled)
        for (int32_t r = row.first; r <= row.last; ++r) styled[r] = &row;
    std::vector<int32_t> rows;
    const auto& runs = store_.Rows().Runs();
    for (auto run = runs.begin(); run != runs.end(); ++run) {
      if (run->second == RowInfo{}) continue;
      const int32_t last = std::next(run) == runs.end() ? kMaxRows : std::next(run)->first - 1;
      for (int32_t r = run->first; r <= last; ++r) rows.push_back(r);
    }
    for (const auto& [r, segment] : styled) rows.push_back(r);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int32_t r : rows) {
      const RowInfo& info = store_.Rows().At(r);
      lxw_row_col_options options{uint8_t(info.hidden), uint8_t(info.outlineLevel), 0};
      // libxlsxwriter writes no height for 15 pt, its own default row, even
      // on a sheet of another default: the next double up is written "15".
      double height = PxToRowHeight(source_.HeightPx(info));
      if (height == LXW_DEF_ROW_HEIGHT) height = std::nextafter(height, kMaxRowHeight);
      auto segment = styled.find(r);
      Check(worksheet_set_row_opt(sheet_, lxw_row_t(r - 1), height,
                                  segment == styled.end() ? nullptr : FormatOf(segment->second->style), &options),
            "row " + std::to_string(r));
    }
  }

  // The cells that need a record: those holding something, and those whose
  // style differs from what their row or column gives them.
  void WriteCells() {
    std::vector<uint64_t> keys;
    int64_t count = 0;
    auto add = [&](const Rect& r) {
      count += r.Count();
      if (count > kMaxSavedCells)
        throw SaveFailure("the sheet " + source_.SheetName() + " has more than " + std::to_string(kMaxSavedCells) +
                          " cells to write");
      for (int32_t row = r.top; row <= r.bottom; ++row)
        for (int32_t column = r.left; column <= r.right; ++column) keys.push_back(Key(row, column));
    };
    store_.VisitCells(Rect{1, 1, kMaxRows, kMaxColumns},
                      [&](int32_t row, int32_t column, const Cell&) { add(Rect{row, column, row, column}); });
    for (const Rect& m : store_.MergedAreas())
      if (m.Count() > 1) add(Rect{m.top, m.left, m.top, m.left});
    struct Source {
      const Grid& grid;
      Rect area;
      int32_t rowShift, columnShift;  // from the grid's position to the cell's
    };
    const Source sources[] = {
        {Formats(), Rect{1, 1, kMaxRows, kMaxColumns}, 0, 0},
        {Horizontal(), Rect{1, 1, kMaxRows, kMaxColumns}, 0, 0},
        {Horizontal(), Rect{2, 1, kMaxRows + 1, kMaxColumns}, -1, 0},
        {Vertical(), Rect{1, 1, kMaxRows, kMaxColumns}, 0, 0},
        {Vertical(), Rect{1, 2, kMaxRows, kMaxColumns + 1}, 0, -1},
    };
    for (size_t k = 0; k < std::size(sources); ++k) {
      const Source& s = sources[k];
      const Component part = kComponents[k];
      s.grid.Visit(s.area, [&](const Rect& piece, uint32_t id) {
        const Rect cells{piece.top + s.rowShift, piece.left + s.columnShift, piece.bottom + s.rowShift,
                         piece.right + s.columnShift};
        Differing(cells, id, part, add);
        return true;
      });
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (uint64_t key : keys) WriteCell(int32_t(key >> 16), int32_t(key & 0xFFFF));
  }

  static uint64_t Key(int32_t row, int32_t column) { return uint64_t(row) << 16 | uint64_t(column); }

  // The blocks of cells whose background differs from id in one part.
  template <class Add>
  void Differing(const Rect& cells, uint32_t id, Component part, Add&& add) const {
    auto row = std::lower_bound(rows_.begin(), rows_.end(), cells.top,
                                [](const Segment& s, int32_t r) { return s.last < r; });
    for (; row != rows_.end() && row->first <= cells.bottom; ++row) {
      const int32_t top = std::max(row->first, cells.top), bottom = std::min(row->last, cells.bottom);
      if (row->styled) {
        if (row->style.*part != id) add(Rect{top, cells.left, bottom, cells.right});
        continue;
      }
      auto column = std::lower_bound(columns_.begin(), columns_.end(), cells.left,
                                     [](const Segment& s, int32_t c) { return s.last < c; });
      for (; column != columns_.end() && column->first <= cells.right; ++column)
        if (column->style.*part != id)
          add(Rect{top, std::max(column->first, cells.left), bottom, std::min(column->last, cells.right)});
    }
  }

  void WriteCell(int32_t row, int32_t column) {
    lxw_format* format = FormatOf(StyleAt(row, column));
    const auto r = lxw_row_t(row - 1);
    const auto c = lxw_col_t(column - 1);
    auto where = [&] { return QualifierPrefix({}, source_.SheetName()) + ColumnLetters(column) + std::to_string(row); };
    const Cell* cell = store_.CellAt(row, column);
    if (!cell) {
      CheckAt(worksheet_write_blank(sheet_, r, c, format), where);
      return;
    }
    const vba::Variant& v = cell->value;
    if (cell->HasFormula()) {
      const std::string file = AddFilePrefixes(cell->formula);
      const char* text = file.c_str();
      if (auto array = store_.ArrayFormulas().find({row, column}); array != store_.ArrayFormulas().end()) {
        // The area's other cells follow with their own cached results.
        const Rect& a = array->second;
        CheckAt(worksheet_write_array_formula_num(sheet_, r, c, lxw_row_t(a.bottom - 1), lxw_col_t(a.right - 1),
                                                  ("{" + file + "}").c_str(), format,
                                                  v.IsNumber() ? v.AsDouble() : v.IsDate() ? v.AsDate().serial : 0),
                where);
        return;
      }
      // libxlsxwriter stores numbers and texts as cached results; a Boolean
      // or an error is written as the text Excel shows for it, and the file
      // asks for recalculation on opening.
      if (v.IsNumber() || v.IsDate())
        CheckAt(worksheet_write_formula_num(sheet_, r, c, text, format, v.IsDate() ? v.AsDate().serial : v.AsDouble()),
              where);
      else
        CheckAt(worksheet_write_formula_str(sheet_, r, c, text, format, ResultText(v).c_str()), where);
      return;
    }
    switch (v.Type()) {
      case vba::VarType::Integer:
      case vba::VarType::Long:
      case vba::VarType::Double:
        CheckAt(worksheet_write_number(sheet_, r, c, v.AsDouble(), format), where);
        return;
      case vba::VarType::Date:
        CheckAt(worksheet_write_number(sheet_, r, c, v.AsDate().serial, format), where);
        return;
      case vba::VarType::Boolean:
        CheckAt(worksheet_write_boolean(sheet_, r, c, v.AsBool(), format), where);
        return;
      case vba::VarType::String:
        if (v.AsString().empty()) CheckAt(worksheet_write_blank(sheet_, r, c, format), where);
        else CheckAt(worksheet_write_string(sheet_, r, c, v.AsString().c_str(), format), where);
        return;
      case vba::VarType::Error: {
        // libxlsxwriter cannot store an error constant: the formula of it
        // shows the same.
        const std::string error = ErrorText(v.AsError().code);
        CheckAt(worksheet_write_formula_str(sheet_, r, c, ("=" + error).c_str(), format, error.c_str()), where);
        return;
      }
      default:
        CheckAt(worksheet_write_blank(sheet_, r, c, format), where);
        return;
    }
  }

  static std::string ResultText(const vba::Variant& v) {
    if (v.IsBoolean()) return v.AsBool() ? "TRUE" : "FALSE";
    if (v.IsError()) return ErrorText(v.AsError().code);
    if (v.IsString()) return v.AsString();
    return {};
  }

  lxw_workbook* book_;
  lxw_worksheet* sheet_;
  const Worksheet& source_;
  const CellStore& store_;
  std::unordered_map<Style, lxw_format*, StyleHash>& formats_;
  std::vector<Segment> columns_;
  std::vector<Segment> rows_;
};

SheetWriter::LinkParts SheetWriter::Hyperlinks() const {
  LinkParts parts;
  int external = 0;
  for (const auto& link : store_.Hyperlinks()) {
    // Cells by row and column, as Excel names a link's cells even for whole
    // columns.
    const Rect& a = link->anchor;
    std::string ref = ColumnLetters(a.left) + std::to_string(a.top);
    if (a.Count() > 1) ref += ":" + ColumnLetters(a.right) + std::to_string(a.bottom);
    parts.element += "<hyperlink ref=\"" + ref + "\"";
    if (!link->address.empty()) {
      const std::string id = "rIdLink" + std::to_string(++external);
      parts.element += " r:id=\"" + id + "\"";
      parts.relationships += "<Relationship Id=\"" + id +
                             "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                             "hyperlink\" Target=\"" + Escaped(link->address) + "\" TargetMode=\"External\"/>";
    }
    if (!link->subAddress.empty()) parts.element += " location=\"" + Escaped(link->subAddress) + "\"";
    if (!link->screenTip.empty()) parts.element += " tooltip=\"" + Escaped(link->screenTip) + "\"";
    parts.element += "/>";
  }
  if (!parts.element.empty()) parts.element = "<hyperlinks>" + parts.element + "</hyperlinks>";
  return parts;
}

// A defined name as libxlsxwriter takes it, hidden when it is not visible.
void DefineName(lxw_workbook* book, const NameRecord& name, const std::vector<std::shared_ptr<Worksheet>>& sheets) {
  Check(workbook_define_name(book, name.name.c_str(), AddFilePrefixes(name.refersTo).c_str()), "the name " + name.name);
  if (name.visible) return;
  // libxlsxwriter has no call for hidden names; its record of the name has
  // the flag Excel writes.
  std::string local = name.name;
  int16_t sheet = -1;
  if (size_t bang = local.rfind('!'); bang != std::string::npos) {
    auto q = ParseQualifier(local.substr(0, bang));
    local = local.substr(bang + 1);
    for (size_t i = 0; q && i < sheets.size(); ++i)
      if (SameName(sheets[i]->SheetName(), q->sheet)) sheet = int16_t(i);
  }
  lxw_defined_name* entry;
  TAILQ_FOREACH(entry, book->defined_names, list_pointers) {
    if (entry->index == sheet && SameName(entry->name, local)) entry->hidden = LXW_TRUE;
  }
}

// What the package libxlsxwriter wrote still needs: a sheet part's
// hyperlinks by the part's name.
using Additions = std::map<std::string, SheetWriter::LinkParts>;

Additions WriteBook(lxw_workbook* out, const Workbook& book) {
  const auto& sheets = book.SheetList();
  if (sheets.empty()) throw SaveFailure("the workbook has no worksheet");
  std::unordered_map<Style, lxw_format*, StyleHash> formats;
  std::vector<lxw_worksheet*> written;
  Additions additions;
  for (size_t i = 0; i < sheets.size(); ++i) {
    const auto& sheet = sheets[i];
    lxw_worksheet* ws = workbook_add_worksheet(out, sheet->SheetName().c_str());
    if (!ws) throw SaveFailure("the sheet name " + sheet->SheetName() + " cannot be written");
    written.push_back(ws);
    SheetWriter writer(out, ws, *sheet, formats);
    writer.Write();
    // libxlsxwriter names the sheet parts by position.
    if (auto links = writer.Hyperlinks(); !links.element.empty())
      additions["xl/worksheets/sheet" + std::to_string(i + 1) + ".xml"] = std::move(links);
  }
  for (const auto& name : book.NameList()) DefineName(out, *name, sheets);
  const auto active = book.CurrentSheet();
  for (size_t i = 0; i < sheets.size(); ++i) {
    if (sheets[i] == active) worksheet_activate(written[i]);
    // libxlsxwriter has hidden sheets only; a very hidden one is written hidden.
    else if (!sheets[i]->IsVisible()) worksheet_hide(written[i]);
  }
  return additions;
}

[[noreturn]] void CannotSave(const std::string& path, const std::string& why) {
  vba::Raise(vba::err::ApplicationDefined, "Cannot save the file '" + path + "': " + why + ".", path);
}

std::string SystemError(int error) { return std::strerror(error); }

struct FileCloser {
  int fd;
  ~FileCloser() { ::close(fd); }
};

std::string ReadAll(int fd) {
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw SaveFailure(SystemError(errno));
    if (n == 0) return bytes;
    bytes.append(buffer, size_t(n));
  }
}

// The cause of a failed write: the system's, when it gave one, else the
// writer's own.
std::string Cause(int error, const char* otherwise) { return error != 0 ? SystemError(error) : otherwise; }

// Why writing in folder fails now, found by trying a write of a size any
// workbook reaches: the system's reason, 0 when the trial succeeds.
// libxlsxwriter does not report every failed write, nor keep its cause.
int WriteErrorIn(const std::string& folder) {
  std::string probe = folder + "/trial-XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return errno;
  ::unlink(probe.c_str());
  static const std::string block(size_t(1) << 20, 'x');
  int error = 0;
  for (size_t done = 0; done < block.size() && error == 0;) {
    const ssize_t n = ::write(fd, block.data() + done, block.size() - done);
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) done += size_t(n);
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  ::close(fd);
  return error;
}

// libxlsxwriter reports a failure on standard error besides its return
// code; the save's message names the cause instead, so the library's lines
// go nowhere while it runs.
class QuietLibrary {
 public:
  QuietLibrary() {
    std::fflush(stderr);
    cookie_io_functions_t discard{};
    discard.write = [](void*, const char*, size_t size) { return ssize_t(size); };
    if (FILE* sink = fopencookie(nullptr, "w", discard)) {
      saved_ = stderr;
      stderr = sink;
    }
  }
  ~QuietLibrary() {
    if (!saved_) return;
    FILE* sink = stderr;
    stderr = saved_;
    std::fclose(sink);
  }
  QuietLibrary(const QuietLibrary&) = delete;
  QuietLibrary& operator=(const QuietLibrary&) = delete;

 private:
  FILE* saved_ = nullptr;
};

// --- The additions to the package libxlsxwriter wrote.

// The part's text with what goes before its last mark inserted there.
void InsertBefore(std::string& data, std::string_view mark, const std::string& what, const std::string& part) {
  const size_t at = data.rfind(mark);
  if (at == std::string::npos) throw SaveFailure("the part " + part + " is not as expected");
  data.insert(at, what);
}

// The package at from written again at to with the additions; the parts
// they do not touch are copied as they are compressed.
void AddToPackage(const std::string& from, const std::string& to, const Additions& additions) {
  const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw SaveFailure(SystemError(errno));
  FileCloser closer{fd};
  std::string package = ReadAll(fd);
  std::map<std::string, std::string> parts;
  try {
    for (const auto& [part, links] : additions) {
      // The hyperlinks element stands before pageMargins, which
      // libxlsxwriter writes into every sheet, after everything it may write
      // that comes before it.
      std::string& sheet = parts[part] = PackagePart(package, part).value_or("");
      InsertBefore(sheet, "<pageMargins", links.element, part);
      if (links.relationships.empty()) continue;
      const std::string rels = RelationshipsPart(part);
      std::string& data = parts[rels] =
          PackagePart(package, rels).value_or(std::string(kRelationshipsStart) + "</Relationships>");
      InsertBefore(data, "</Relationships>", links.relationships, rels);
    }
    package = Repackaged(package, parts);
  } catch (const BadPackage&) {
    throw SaveFailure("the package could not be completed");
  }
  errno = 0;
  FILE* out = std::fopen(to.c_str(), "wbx");
  const bool written = out && std::fwrite(package.data(), 1, package.size(), out) == package.size();
  if ((out && std::fclose(out) != 0) || !written) throw SaveFailure(Cause(errno, "the package could not be completed"));
}

// The private folder beside the target, locked while the save runs (so that
// the next save tells a killed save's leftovers from one running), removed
// with everything in it.
constexpr char kPrivatePrefix[] = ".velomark-save-";

struct PrivateFolder {
  std::string path;
  int lock = -1;
  ~PrivateFolder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
    if (lock >= 0) ::close(lock);
  }
};

}  // namespace

void WriteWorkbook(const Workbook& book, const std::string& path) {
  const fs::path target(path);
  const fs::path folder = target.parent_path();
  struct stat st {};
  if (folder.empty() || ::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    CannotSave(path, "the folder does not exist");
  if (::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) CannotSave(path, "it is a folder");

  shell::RemoveLeftoverFolders(folder.string(), kPrivatePrefix);
  PrivateFolder temp;
  std::string pattern = (folder / (std::string(kPrivatePrefix) + "XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) CannotSave(path, SystemError(errno));
  temp.path = pattern;
  temp.lock = shell::LockedFolder(temp.path);
  if (temp.lock < 0) CannotSave(path, SystemError(errno));
  std::string written = temp.path + "/book.xlsx";

  Additions additions;
  int closeError = 0;  // errno as libxlsxwriter left it
  {
    QuietLibrary quiet;
    lxw_workbook_options options{};
    options.tmpdir = temp.path.data();
    lxw_workbook* out = workbook_new_opt(written.c_str(), &options);
    if (!out) CannotSave(path, Cause(errno, "the file writer could not start"));
    try {
      additions = WriteBook(out, book);
    } catch (const SaveFailure& e) {
      workbook_close(out);  // frees the book; what it wrote goes with the folder
      CannotSave(path, e.what());
    } catch (...) {
      workbook_close(out);
      throw;
    }
    errno = 0;
    const lxw_error error = workbook_close(out);
    closeError = errno;
    if (error != LXW_NO_ERROR) {
      const int now = WriteErrorIn(temp.path);
      CannotSave(path, Cause(now != 0 ? now : closeError, lxw_strerror(error)));
    }
  }
  if (!additions.empty()) {
    const std::string whole = temp.path + "/whole.xlsx";
    try {
      AddToPackage(written, whole, additions);
    } catch (const SaveFailure& e) {
      CannotSave(path, e.what());
    }
    written = whole;
  }

  // The new file keeps the old one's permissions and reaches the disk whole
  // (libxlsxwriter's zip writer does not report every failed write, so the
  // package is checked) before it takes the old one's place.
  const int fd = ::open(written.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) CannotSave(path, SystemError(errno));
  FileCloser closer{fd};
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0)
    CannotSave(path, SystemError(errno));
  if (::fsync(fd) != 0) CannotSave(path, SystemError(errno));
  try {
    CheckWritten(ReadAll(fd));
  } catch (const std::exception&) {
    // A write the library did not report failed, for the system's reason.
    const int now = WriteErrorIn(temp.path);
    CannotSave(path, "the file was not written whole" +
                         (now != 0 || closeError != 0 ? ": " + SystemError(now != 0 ? now : closeError) : std::string()));
  }
  if (::rename(written.c_str(), target.c_str()) != 0) CannotSave(path, SystemError(errno));
  shell::SyncFolder(folder.string());
}

}  // namespace excel::xlsx
