/*
 * Opens an .xlsx package by reading it twice at once: liborcus parses it through the import
 * interfaces implemented here, while ReadExtras, started with shell::Beside, collects what
 * liborcus drops or gives only in part. Plain cell values go into each sheet's CellStore during
 * the parse; styles, cell formats, formulas, arrays and names wait in records. When both passes
 * have ended, Factory::Build joins the two by index, fills the sheets, then adds names, sheet
 * states, the active sheet and calculation. Its steps are ordered, since later ones overwrite or
 * consult what earlier ones stored. Failures leave as Excel's own messages.
 */
#include "platform/excel/detail/XlsxReader.h"

#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <orcus/spreadsheet/import_interface_view.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <system_error>

#include "platform/excel/Application.h"
#include "platform/excel/detail/CalcEngine.h"
#include "platform/excel/detail/CellFormat.h"
#include "platform/excel/detail/CellStore.h"
#include "platform/excel/DefinedNames.h"
#include "platform/excel/FormulaText.h"
#include "platform/excel/detail/FunctionNames.h"
#include "platform/excel/detail/NumberFormat.h"
#include "platform/excel/detail/Sizes.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/detail/XlsxPackage.h"
#include "platform/excel/detail/XlsxStyles.h"
#include "platform/shell/Beside.h"
#include "platform/shell/SafeFile.h"
#include "platform/vba/Error.h"

namespace excel::xlsx {

namespace {

namespace iface = orcus::spreadsheet::iface;
using ss::col_t;
using ss::color_elem_t;
using ss::row_t;

// The file's parts as liborcus hands them over, kept until the second pass
// has been read too; then Build puts them into the workbook.

struct FontRecord {
  // These defaults stand for a font that gives no name or size of its own.
  std::string name = "Arial";
  double size = 10;
};

struct FillRecord {
  ss::fill_pattern_t pattern = ss::fill_pattern_t::none;
};

struct BorderRecord {
  // Value-initialised, so a side the file never mentions holds the enumeration's zero value.
  std::array<ss::border_style_t, 8> style{};  // by border_direction_t
};

// font, fill and border are positions in the lists of Styles. numberFormat is different: it is the
// format's id, looked up in the numberFormats map and then among the built-in codes.
struct XfRecord {
  size_t font = 0, fill = 0, border = 0, numberFormat = 0;
};

// liborcus sets the fields of one record after another and then commits it. A record's position in
// its list is the index by which an xf refers to it, and the second pass's lists are matched by
// the same index, so each commit appends even when an equal record is there already.
struct Styles final : iface::import_styles {
  std::vector<FontRecord> fonts;
  std::vector<FillRecord> fills;
  std::vector<BorderRecord> borders;
  std::map<size_t, std::string> numberFormats;  // custom codes by id
  std::vector<XfRecord> xfs;

  // The record of each kind now being filled; Commit moves it into its list and resets it.
  FontRecord font;
  FillRecord fill;
  BorderRecord border;
  size_t formatId = 0;
  std::string formatCode;
  XfRecord xf;

  void set_font_count(size_t) override {}
  void set_font_name(std::string_view s) override { font.name = s; }
  void set_font_size(double point) override { font.size = point; }
  // Bold, italic, underlines, strike-through and colours come from the
  // second pass, which reads every form of a boolean ("true" as "1").
  void set_font_bold(bool) override {}
  void set_font_italic(bool) override {}
  void set_font_underline(ss::underline_t) override {}
  void set_font_underline_width(ss::underline_width_t) override {}
  void set_font_underline_mode(ss::underline_mode_t) override {}
  void set_font_underline_type(ss::underline_type_t) override {}
  void set_font_underline_color(color_elem_t, color_elem_t, color_elem_t, color_elem_t) override {}
  void set_font_color(color_elem_t, color_elem_t, color_elem_t, color_elem_t) override {}
  void set_strikethrough_style(ss::strikethrough_style_t) override {}
  void set_strikethrough_type(ss::strikethrough_type_t) override {}
  void set_strikethrough_width(ss::strikethrough_width_t) override {}
  void set_strikethrough_text(ss::strikethrough_text_t) override {}
  size_t commit_font() override { return Commit(fonts, font); }

  void set_fill_count(size_t) override {}
  void set_fill_pattern_type(ss::fill_pattern_t fp) override { fill.pattern = fp; }
  void set_fill_fg_color(color_elem_t, color_elem_t, color_elem_t, color_elem_t) override {}
  void set_fill_bg_color(color_elem_t, color_elem_t, color_elem_t, color_elem_t) override {}
  size_t commit_fill() override { return Commit(fills, fill); }

  void set_border_count(size_t) override {}
  void set_border_style(ss::border_direction_t dir, ss::border_style_t style) override {
    // A direction beyond the eight slots is dropped here, which keeps the write inside the array.
    if (size_t(dir) < border.style.size()) border.style[size_t(dir)] = style;
  }
  void set_border_color(ss::border_direction_t, color_elem_t, color_elem_t, color_elem_t, color_elem_t) override {}
  void set_border_width(ss::border_direction_t, double, orcus::length_unit_t) override {}
  size_t commit_border() override { return Commit(borders, border); }

  // Protection comes from the second pass too.
  void set_cell_hidden(bool) override {}
  void set_cell_locked(bool) override {}
  void set_cell_print_content(bool) override {}
  void set_cell_formula_hidden(bool) override {}
  // The index is of no use to anyone here, as set_xf_protection ignores what it is given.
  size_t commit_cell_protection() override { return 0; }

  void set_number_format_count(size_t) override {}
  void set_number_format_identifier(size_t id) override { formatId = id; }
  void set_number_format_code(std::string_view s) override { formatCode = s; }
  // Stored under the id, so a second code with the same id replaces the first. The returned number
  // is merely the map's size less one, not a key: xfs find their code by id.
  size_t commit_number_format() override {
    numberFormats[formatId] = std::move(formatCode);
    // A moved-from string has no specified content, so it is emptied before the next format
    // starts.
    formatCode.clear();
    formatId = 0;
    return numberFormats.size() - 1;
  }

  void set_cell_xf_count(size_t) override {}
  void set_cell_style_xf_count(size_t) override {}
  void set_dxf_count(size_t) override {}
  void set_xf_font(size_t index) override { xf.font = index; }
  void set_xf_fill(size_t index) override { xf.fill = index; }
  void set_xf_border(size_t index) override { xf.border = index; }
  void set_xf_protection(size_t) override {}
  void set_xf_number_format(size_t index) override { xf.numberFormat = index; }
  void set_xf_style_xf(size_t) override {}
  // Alignment comes from the second pass, which sees all of it.
  void set_xf_apply_alignment(bool) override {}
  void set_xf_horizontal_alignment(ss::hor_alignment_t) override {}
  void set_xf_vertical_alignment(ss::ver_alignment_t) override {}
  size_t commit_cell_xf() override { return Commit(xfs, xf); }
  // The set_xf_ setters serve cell xfs, style xfs and dxfs alike, but just the cell xfs are kept.
  // Resetting xf here and in commit_dxf keeps a font or fill set for one of the others from
  // leaking into the next cell xf.
  size_t commit_cell_style_xf() override {
    xf = XfRecord{};
    return 0;
  }
  size_t commit_dxf() override {
    xf = XfRecord{};
    return 0;
  }

  void set_cell_style_count(size_t) override {}
  void set_cell_style_name(std::string_view) override {}
  void set_cell_style_xf(size_t) override {}
  void set_cell_style_builtin(size_t) override {}
  void set_cell_style_parent_name(std::string_view) override {}
  size_t commit_cell_style() override { return 0; }

 private:
  // Appends the record being built and starts the next one afresh.
  template <class T>
  static size_t Commit(std::vector<T>& list, T& record) {
    list.push_back(std::move(record));
    // Without the reset a field the next record leaves out would keep the old value: after a font
    // of size 20, one without a size would be 20 too instead of 10.
    record = T{};
    return list.size() - 1;
  }
};

// Each text once: the cells that use it share it.
struct SharedStrings final : iface::import_shared_strings {
  std::vector<vba::Variant> strings;
  std::string segments;

  // The position is the index cells use in Sheet::set_string, so an equal text must still be
  // appended; merging duplicates would shift every index after it.
  size_t append(std::string_view s) override {
    strings.emplace_back(std::string(s));
    return strings.size() - 1;
  }
  size_t add(std::string_view s) override { return append(s); }
  // Rich text keeps its characters; the runs' own fonts are not modelled.
  void set_segment_font(size_t) override {}
  void set_segment_bold(bool) override {}
  void set_segment_italic(bool) override {}
  void set_segment_font_name(std::string_view) override {}
  void set_segment_font_size(double) override {}
  void set_segment_font_color(color_elem_t, color_elem_t, color_elem_t, color_elem_t) override {}
  void append_segment(std::string_view s) override { segments += s; }
  // A rich text takes one slot like a plain one, its segments joined in the order they came: "ab"
  // and "cd" give "abcd". An item without segments gives an empty text and still holds its place.
  size_t commit_segments() override {
    strings.emplace_back(std::move(segments));
    segments.clear();
    return strings.size() - 1;
  }
};

// "A1", "$B$2", "Sheet1!A1:B2" and the like, 0-based as liborcus wants them.
struct References final : iface::import_reference_resolver {
  // Of a range just the first corner counts: "A1:B2" resolves to A1.
  ss::src_address_t resolve_address(std::string_view address) override {
    auto range = resolve_range(address);
    return range.first;
  }
  // Throws for text that does not parse and for a list of several areas. The sheet is set to 0
  // whatever the text names. "B2:C3" is rows 2 to 3 and columns 2 to 3 in the Rect, and leaves as
  // rows 1 to 2 and columns 1 to 2.
  ss::src_range_t resolve_range(std::string_view text) override {
    auto ref = ParseRangeRef(text);
    if (!ref || ref->areas.size() != 1) throw std::invalid_argument("not a range");
    const Rect& r = ref->areas.front().rect;
    return {{0, r.top - 1, r.left - 1}, {0, r.bottom - 1, r.right - 1}};
  }
};

struct PendingName {
  std::string name, expression;
  // The 0-based index of the sheet a name is local to; -1 is a name of the whole workbook.
  int32_t localSheet = -1;
};

// The factory owns one of these with localSheet -1, and each Sheet owns one with its own index.
// They all push into the factory's single list, so names must point there before liborcus commits
// anything.
struct NameImport final : iface::import_named_expression {
  std::vector<PendingName>* names = nullptr;
  int32_t localSheet = -1;
  PendingName pending;

  void set_base_position(const ss::src_address_t&) override {}
  void set_named_expression(std::string_view name, std::string_view expression) override {
    pending = {std::string(name), std::string(expression), localSheet};
  }
  void set_named_range(std::string_view name, std::string_view range) override { set_named_expression(name, range); }
  // Moving out of pending is fine, since set_named_expression assigns all three of its fields
  // again.
  void commit() override { names->push_back(std::move(pending)); }
};

// A formula text as entered into its cell: as Excel spells it, and its
// program where the file spelled it so already (else the engine compiles it).
struct Entered {
  std::string formula;
  std::optional<calc::Program> program;
};

// Runs on several threads at once, for the batches and for the reading thread, so the token buffer
// is kept per thread; being kept, it can also be reused from one formula to the next.
Entered Enter(const std::string& text) {
  thread_local std::vector<formula::Token> tokens;
  auto normal = formula::Normalize(text, tokens);
  // A text Normalize cannot take stays as the file has it, without a program, rather than failing
  // the read.
  if (!normal) return {text, std::nullopt};
  // Tokens of a text Normalize changed point into the old one.
  if (*normal != text) return {std::move(*normal), std::nullopt};
  return {std::move(*normal), calc::Compile(tokens)};
}

struct FormulaCell {
  // 1-based, already checked by Row and Column when the position was set.
  int32_t row = 0, column = 0;
  std::string text;  // without "=", empty for a shared formula's other cells
  // The group a shared formula belongs to. The cell that carries the text and the cells that
  // borrow it have the same number.
  std::optional<size_t> shared;
  // A formula the file gives no cached result shows 0 until it is calculated.
  vba::Variant result = 0.0;
  std::optional<Entered> entered;  // of text, made beside the read
};

// Formulas as liborcus gives them, a batch at a time; each full batch is
// entered (Enter) on a thread of its own while the read goes on.
struct FormulaBatch {
  // Cells are added to a batch only before it is started: from then on EnterAll walks the vector
  // on another thread, and a push_back could move it away underneath. AddFormula keeps to this by
  // pushing into the newest batch alone.
  static constexpr size_t kSize = 8192;
  std::vector<FormulaCell> cells;
  bool started = false;
  std::future<void> entered;  // last, to be waited for before cells go
  // The task holds this, so a batch must stay at its address; Sheet therefore keeps each one
  // behind a unique_ptr.
  void Start() {
    started = true;
    entered = shell::Beside([this] { EnterAll(); });
  }
  // The last batch, not full, is entered where it is asked for.
  void Finish() {
    // May be called again for the same batch: started stops a second entering, and a future that
    // has been read is no longer valid, so get is not repeated. An exception thrown while entering
    // on the other thread comes out of get here.
    if (!started) {
      started = true;
      EnterAll();
    }
    if (entered.valid()) entered.get();
  }

 private:
  void EnterAll() {
    // Cells without text keep entered empty; BuildSheet fills it once it knows the cell whose
    // formula they share.
    for (FormulaCell& f : cells)
      if (!f.text.empty()) f.entered = Enter("=" + f.text);
  }
};

class Sheet;

// Builds one formula cell at a time: set_position starts it, the other setters fill it and commit
// hands it to the sheet. The two methods that need the Sheet class complete are defined after it.
struct Formulas final : iface::import_formula {
  Sheet* sheet = nullptr;
  FormulaCell cell;

  void set_position(row_t row, col_t col) override;
  void set_formula(ss::formula_grammar_t, std::string_view formula) override { cell.text = StripFilePrefixes(formula); }
  void set_shared_formula_index(size_t index) override { cell.shared = index; }
  void set_result_string(std::string_view value) override { cell.result = std::string(value); }
  void set_result_value(double value) override { cell.result = value; }
  void set_result_bool(bool value) override { cell.result = value; }
  void set_result_empty() override { cell.result = vba::Variant(); }
  void commit() override;
};

// An array formula as the file gives it: its area, its text, and the cached
// result of each of its cells.
struct ArrayFormula {
  Rect area;
  std::string text;
  // Row and column of the cell on the sheet, 1-based, each with its result.
  std::vector<std::pair<std::pair<int32_t, int32_t>, vba::Variant>> results;
};

struct ArrayFormulas final : iface::import_array_formula {
  Sheet* sheet = nullptr;
  ArrayFormula pending;

  // Must come before the results, as Result counts from the area's top left cell.
  void set_range(const ss::range_t& range) override;
  void set_formula(ss::formula_grammar_t, std::string_view formula) override {
    pending.text = StripFilePrefixes(formula);
  }
  void set_result_string(row_t row, col_t col, std::string_view value) override { Result(row, col, std::string(value)); }
  void set_result_value(row_t row, col_t col, double value) override { Result(row, col, value); }
  void set_result_bool(row_t row, col_t col, bool value) override { Result(row, col, value); }
  void set_result_empty(row_t row, col_t col) override { Result(row, col, vba::Variant()); }
  void commit() override;

 private:
  void Result(row_t row, col_t col, vba::Variant value);
};

// Keeps just whether the sheet was marked active, which Build falls back on when the second pass
// names no usable active sheet.
struct View final : iface::import_sheet_view {
  bool active = false;
  void set_sheet_active() override { active = true; }
  void set_split_pane(double, double, const ss::address_t&, ss::sheet_pane_t) override {}
  void set_frozen_pane(col_t, row_t, const ss::address_t&, ss::sheet_pane_t) override {}
  void set_selected_range(ss::sheet_pane_t, ss::range_t) override {}
};

// From liborcus's 0-based rows to the 1-based rows of the store: 0 becomes 1, and kMaxRows - 1
// becomes kMaxRows. Anything beyond throws, so a position that came through here or through Column
// lies on the sheet.
int32_t Row(row_t row) {
  if (row < 0 || row >= kMaxRows) throw std::out_of_range("row outside the sheet");
  return row + 1;
}

int32_t Column(col_t col) {
  if (col < 0 || col >= kMaxColumns) throw std::out_of_range("column outside the sheet");
  return col + 1;
}

// Takes one worksheet from liborcus. Values, widths, heights and merged areas are written to the
// store at once. Formats, formulas and array formulas are queued for Factory::BuildSheet, because
// format indexes mean nothing until the styles of both passes are joined, and a shared formula may
// need a cell that is read later.
class Sheet final : public iface::import_sheet, public iface::import_sheet_properties {
 public:
  Sheet(std::shared_ptr<Worksheet> sheet, const SharedStrings& strings, std::vector<PendingName>& names,
        int32_t index, const std::atomic<bool>& refused)
      : sheet_(std::move(sheet)), store_(sheet_->Store()), strings_(strings), refused_(refused) {
    // The helpers point back at this object and into the factory, so a Sheet must not be moved or
    // copied; the factory holds it behind a unique_ptr.
    formulas_.sheet = this;
    arrays_.sheet = this;
    names_.names = &names;
    names_.localSheet = index;
  }

  const std::shared_ptr<Worksheet>& Target() const { return sheet_; }
  bool Active() const { return view_.active; }

  iface::import_sheet_view* get_sheet_view() override { return &view_; }
  iface::import_sheet_properties* get_sheet_properties() override { return this; }
  iface::import_named_expression* get_named_expression() override { return &names_; }
  iface::import_formula* get_formula() override { return &formulas_; }
  iface::import_array_formula* get_array_formula() override {
    // The same object serves each array formula in turn, so text and results of the one before are
    // cleared out.
    arrays_.pending = ArrayFormula{};
    return &arrays_;
  }

  // Kept as text; no attempt is made to read a number out of it.
  void set_auto(row_t row, col_t col, std::string_view s) override { Put(row, col, std::string(s)); }
  void set_string(row_t row, col_t col, ss::string_id_t index) override {
    // The index comes from the file. A text must already be in the table when a cell names it,
    // else the read fails here rather than reading past the end.
    if (index >= strings_.strings.size()) throw std::out_of_range("no such shared string");
    Put(row, col, strings_.strings[index]);
  }
  void set_value(row_t row, col_t col, double value) override { Put(row, col, value); }
  void set_bool(row_t row, col_t col, bool value) override { Put(row, col, value); }
  void set_date_time(row_t row, col_t col, int year, int month, int day, int hour, int minute,
                     double second) override {
    // The date gives the whole days and the time a fraction of one: 12:00:00 adds 43200 / 86400 =
    // 0.5.
    Put(row, col, DateSerial(year, month, day) + (hour * 3600 + minute * 60 + second) / 86400);
  }
  // Queued in the file's order, which decides between two formats given to the same cell: the
  // later one wins in BuildSheet.
  void set_format(row_t row, col_t col, size_t xf) override { formats_.push_back({Row(row), Column(col), xf}); }
  void set_format(row_t row1, col_t col1, row_t row2, col_t col2, size_t xf) override {
    blocks_.push_back({Rect{Row(row1), Column(col1), Row(row2), Column(col2)}, xf});
  }
  void fill_down_cells(row_t row, col_t col, row_t count) override {
    // count is the number of cells below the source: row 4 with count 2 fills rows 5 and 6. Where
    // the source cell holds nothing, nothing is filled.
    const Cell* source = store_.CellAt(Row(row), Column(col));
    if (!source) return;
    // Copied before the loop, so that it does not lean on a pointer into the store it is writing
    // to.
    const Cell copy = *source;
    for (row_t i = 1; i <= count; ++i) store_.SetCell(Row(row + i), Column(col), copy);
  }
  ss::range_size_t get_sheet_size() const override { return {kMaxRows, kMaxColumns}; }

  void set_column_width(col_t col, double width, orcus::length_unit_t unit) override {
    // A width in another unit is ignored and the column keeps the width it has.
    if (unit != orcus::length_unit_t::xlsx_column_digit) return;
    // Excel's own rounding of a width in characters to whole pixels.
    const double characters = std::clamp(width, 0.0, kMaxColumnWidth + 1);
    // The added 128 / kDigitWidthPx comes to about half a pixel, so the cast, which cuts off,
    // rounds to the nearest one. With digits 7 pixels wide, a width of 10.71 gives 75.5 and so 75
    // pixels; without the term it would be 74.97 and end as 74. Clamping first keeps the result
    // within what int32_t holds.
    const auto px = int32_t((256 * characters + 128 / kDigitWidthPx) / 256 * kDigitWidthPx);
    store_.Columns().Update(Column(col), Column(col), [&](ColumnInfo& info) { info.widthPx = px; });
  }
  void set_column_hidden(col_t col, bool hidden) override {
    store_.Columns().Update(Column(col), Column(col), [&](ColumnInfo& info) { info.hidden = hidden; });
  }
  void set_row_height(row_t row, double height, orcus::length_unit_t unit) override {
    if (unit != orcus::length_unit_t::point) return;
    // Clamped to Excel's range of heights before the change to pixels; heights not given in points
    // are ignored above.
    const int32_t px = RowHeightToPx(std::clamp(height, 0.0, kMaxRowHeight));
    store_.Rows().Update(Row(row), Row(row), [&](RowInfo& info) { info.heightPx = px; });
  }
  void set_row_hidden(row_t row, bool hidden) override {
    // Saying "not hidden" of a row that is not hidden changes nothing, so no row record is touched
    // for it.
    if (!hidden && !store_.Rows().At(Row(row)).hidden) return;
    store_.Rows().Update(Row(row), Row(row), [&](RowInfo& info) { info.hidden = hidden; });
  }
  void set_merge_cell_range(const ss::range_t& range) override {
    const Rect area{Row(range.first.row), Column(range.first.column), Row(range.last.row), Column(range.last.column)};
    // An area whose corners are the wrong way round is skipped without failing the read.
    if (area.top > area.bottom || area.left > area.right) return;
    // Merged areas never overlap; a file's second claim on a cell is dropped.
    auto& merged = store_.MergedAreas();
    // Checked before the search, which compares the new area with every one kept so far; the limit
    // bounds that work as well as the list.
    if (merged.size() >= kMaxMergedAreas)
      throw TooLarge("a sheet has more than " + std::to_string(kMaxMergedAreas) + " merged areas");
    if (std::none_of(merged.begin(), merged.end(), [&](const Rect& m) { return Intersect(m, area).has_value(); }))
      merged.push_back(area);
  }

  void AddFormula(FormulaCell cell) {
    // Looks for the refusal before queueing, so a sheet made up of formulas stops as soon as one
    // made up of values.
    Stopped();
    // The newest batch is the one being filled. It is started when a further cell arrives and
    // finds it full, so the last batch of a sheet is left for Finish to enter, even when it is
    // exactly full.
    if (batches_.empty() || batches_.back()->cells.size() == FormulaBatch::kSize) {
      if (!batches_.empty()) batches_.back()->Start();
      // A few batches at a time: where entering is slower than reading
      // (long formulas), the read waits rather than piling up threads.
      constexpr size_t kAhead = 8;
      // With nine batches started this waits for the first, index 9 - 1 - 8 = 0, and with ten for
      // the second. So at most eight run ahead, 8 * 8192 = 65536 formulas, before a new batch is
      // opened.
      if (batches_.size() > kAhead) batches_[batches_.size() - 1 - kAhead]->Finish();
      batches_.push_back(std::make_unique<FormulaBatch>());
      batches_.back()->cells.reserve(FormulaBatch::kSize);
    }
    batches_.back()->cells.push_back(std::move(cell));
  }
  void AddArray(ArrayFormula array) {
    Stopped();
    arrayFormulas_.push_back(std::move(array));
  }
  // The second pass refused the file: reading on is for nothing.
  void Stopped() const {
    // Relaxed order is enough, since the flag carries no data: it only ends the parse early. The
    // error itself comes through the second pass's future, and the one thrown here is then
    // discarded.
    if (refused_.load(std::memory_order_relaxed)) throw std::runtime_error("refused");
  }
  std::vector<ArrayFormula>& Arrays() { return arrayFormulas_; }

  // Position is 1-based; xf is the file's index, not yet checked against the number of xfs.
  struct Format {
    int32_t row, column;
    size_t xf;
  };
  std::vector<Format>& Formats() { return formats_; }
  struct Block {
    Rect area;
    size_t xf;
  };
  std::vector<Block>& Blocks() { return blocks_; }
  // Every batch of formulas entered, in the file's order.
  std::vector<std::unique_ptr<FormulaBatch>>& FormulaBatches() {
    // Waits for the started batches and enters the one that is left on the calling thread. After
    // this each cell with a text of its own has its entered formula.
    for (auto& batch : batches_) batch->Finish();
    return batches_;
  }
  CellStore& Store() { return store_; }

 private:
  void Put(row_t row, col_t col, vba::Variant value) {
    Stopped();
    // A fresh cell replaces whatever was at that place, formula included.
    Cell cell;
    cell.value = std::move(value);
    store_.SetCell(Row(row), Column(col), std::move(cell));
  }

  // Must stay declared before store_, which is initialised from this member after the
  // constructor's argument has been moved into it.
  std::shared_ptr<Worksheet> sheet_;
  CellStore& store_;
  const SharedStrings& strings_;
  const std::atomic<bool>& refused_;
  View view_;
  NameImport names_;
  Formulas formulas_;
  ArrayFormulas arrays_;
  std::vector<Format> formats_;
  std::vector<Block> blocks_;  // formats given to blocks at once, before the cells'
  std::vector<std::unique_ptr<FormulaBatch>> batches_;
  std::vector<ArrayFormula> arrayFormulas_;
};

void Formulas::set_position(row_t row, col_t col) {
  // Clears text, shared index and result of the cell before. A shared index left standing would
  // tie this cell to the wrong group.
  cell = FormulaCell{};
  cell.row = Row(row);
  cell.column = Column(col);
}

void Formulas::commit() { sheet->AddFormula(std::move(cell)); }

void ArrayFormulas::set_range(const ss::range_t& range) {
  pending.area = Rect{Row(range.first.row), Column(range.first.column), Row(range.last.row), Column(range.last.column)};
}

// liborcus gives a result's place within the area.
void ArrayFormulas::Result(row_t row, col_t col, vba::Variant value) {
  // The area's corner is 1-based and the offset 0-based, so the sum is a 1-based place on the
  // sheet: in an area starting at C5, offset row 1, column 0 is row 5 + 1 = 6, column 3, that is
  // C6.
  pending.results.push_back({{pending.area.top + row, pending.area.left + col}, std::move(value)});
}

void ArrayFormulas::commit() { sheet->AddArray(std::move(pending)); }

struct Settings final : iface::import_global_settings {
  void set_origin_date(int, int, int) override {}
  void set_default_formula_grammar(ss::formula_grammar_t) override {}
  // Makes liborcus pass formulas on in the xlsx grammar, the spelling Enter and StripFilePrefixes
  // are given.
  ss::formula_grammar_t get_default_formula_grammar() const override { return ss::formula_grammar_t::xlsx; }
  void set_character_set(orcus::character_set_t) override {}
};

// The object liborcus asks for every other importer. The pointers it gives out lead to its own
// members, and its sheets hold references to its strings and names, so it has to stay in place and
// outlive the reader.
class Factory final : public iface::import_factory {
 public:
  Factory(std::shared_ptr<Workbook> book, const std::atomic<bool>& refused)
      : book_(std::move(book)), refused_(refused) {
    // Names arriving here are the workbook's own; this importer keeps the default localSheet of
    // -1.
    names_.names = &pending_;
  }

  iface::import_global_settings* get_global_settings() override { return &settings_; }
  iface::import_shared_strings* get_shared_strings() override { return &strings_; }
  iface::import_named_expression* get_named_expression() override { return &names_; }
  iface::import_styles* get_styles() override { return &styles_; }
  iface::import_reference_resolver* get_reference_resolver(ss::formula_ref_context_t) override {
    return &references_;
  }
  iface::import_sheet* append_sheet(ss::sheet_t index, std::string_view name) override {
    // The position in sheets_ must equal the file's sheet index: local names, the second pass's
    // sheets and their states are all matched by it.
    if (index != ss::sheet_t(sheets_.size())) throw std::invalid_argument("sheets out of order");
    // Workbook positions start at 1, so the file's sheet 0 is inserted at 1.
    auto sheet = book_->InsertSheet(sheets_.size() + 1, std::string(name));
    sheets_.push_back(std::make_unique<Sheet>(std::move(sheet), strings_, pending_, index, refused_));
    return sheets_.back().get();
  }
  iface::import_sheet* get_sheet(std::string_view name) override {
    for (auto& sheet : sheets_)
      if (sheet->Target()->SheetName() == name) return sheet.get();
    return nullptr;
  }
  iface::import_sheet* get_sheet(ss::sheet_t index) override {
    // An index outside the list gives null instead of reading past either end.
    return index >= 0 && size_t(index) < sheets_.size() ? sheets_[size_t(index)].get() : nullptr;
  }
  // Nothing can be built yet when liborcus is done, as the second pass may still be running;
  // ReadWorkbookBytes calls Build once it has both.
  void finalize() override {}

  // To be called once, after both passes succeeded and with at least one sheet in the workbook. It
  // empties the sheets' queues as it goes.
  void Build(const PackageExtras& extras);

 private:
  // Every cell format of the file as the stand-in's records.
  struct XfIds {
    // Ids in the workbook's format tables. An edge id of 0 draws nothing in ApplyFormat.
    uint32_t format = 0, top = 0, bottom = 0, left = 0, right = 0;
  };
  std::vector<XfIds> InternFormats(const PackageExtras& extras);
  void BuildSheet(Sheet& sheet, const SheetExtras& extras, const std::vector<XfIds>& xfs);
  void BuildNames(const PackageExtras& extras);

  std::shared_ptr<Workbook> book_;
  const std::atomic<bool>& refused_;
  Settings settings_;
  SharedStrings strings_;
  Styles styles_;
  References references_;
  std::vector<PendingName> pending_;
  NameImport names_;
  // Declared after strings_ and pending_, which the sheets refer to, and so destroyed before them.
  std::vector<std::unique_ptr<Sheet>> sheets_;
};

template <class Table, class Key>
auto Find(const Table& table, const Key& key, auto member) -> decltype(&table[0]) {
  // A plain walk that returns the first row whose member equals the key, or null. The pointer
  // leads into the table, so callers pass tables that outlive their use of it.
  for (const auto& row : table)
    if (row.*member == key) return &row;
  return nullptr;
}

EdgeFormat EdgeOf(ss::border_style_t style, const FileColor& color, const StyleExtras& styles) {
  const Line* line = Find(kLines, style, &Line::reader);
  // A style without a row in kLines, "none" among them if the table leaves it out, counts as no
  // line at all.
  if (!line) return EdgeFormat{};
  return EdgeFormat{line->lineStyle, line->weight, ResolveColor(color, styles).value_or(kAutomaticColor)};
}

// Joins liborcus's half of each xf with the second pass's half. The result has one entry for each
// xf in the file's order, so a cell's xf index can be used on it directly. Either pass may have
// the shorter list, hence the bounds check before each lookup; what is out of range leaves
// CellFormat's defaults.
std::vector<Factory::XfIds> Factory::InternFormats(const PackageExtras& extras) {
  // Ids made in the first sheet's tables are later applied to every sheet, which relies on all
  // sheets of a book sharing them. The list is not empty: ReadWorkbookBytes has checked that
  // before Build.
  FormatTables& tables = book_->SheetList().front()->Store().Tables();
  const StyleExtras& x = extras.styles;
  auto app = book_->App();
  const int32_t maxIndent = app ? app->MaxIndentLevel() : 15;
  std::vector<XfIds> out;
  out.reserve(styles_.xfs.size());
  for (size_t i = 0; i < styles_.xfs.size(); ++i) {
    const XfRecord& xf = styles_.xfs[i];
    CellFormat f;
    // A code given in the file wins over a built-in one with the same id. An id known to neither
    // shows as "General".
    if (auto custom = styles_.numberFormats.find(xf.numberFormat); custom != styles_.numberFormats.end()) {
      f.numberFormat = NormalizeNumberFormat(custom->second);
      book_->RegisterNumberFormat(f.numberFormat);
    } else {
      f.numberFormat = BuiltInNumberFormatCode(int(xf.numberFormat)).value_or("General");
    }
    if (xf.font < styles_.fonts.size()) {
      const FontRecord& font = styles_.fonts[xf.font];
      f.fontName = font.name;
      f.fontSize = font.size;
    }
    // Same font index, other source: liborcus gave the name and size above, the second pass gives
    // the rest.
    if (xf.font < x.fonts.size()) {
      const FontExtra& font = x.fonts[xf.font];
      // An underline name that is not in the table leaves the font without a change to its
      // underline.
      if (font.underlined)
        if (const Underline* u = Find(kUnderlines, std::string_view(font.underline), &Underline::name))
          f.underline = u->value;
      f.strikethrough = font.strike;
      f.bold = font.bold;
      f.italic = font.italic;
      // The theme's untinted text colour is what fonts carry for "automatic".
      const bool themeText = font.color.theme == 1 && font.color.tint == 0 && !font.color.rgb;
      // For that colour the record keeps the default it was made with.
      if (!themeText) f.fontColor = ResolveColor(font.color, x).value_or(kAutomaticColor);
    }
    if (xf.fill < styles_.fills.size()) {
      if (const Pattern* p = Find(kPatterns, styles_.fills[xf.fill].pattern, &Pattern::reader)) {
        // Colours that do not resolve fall back by their role: a solid fill to 0, a pattern's
        // background to white, and the pattern's own lines to automatic.
        const FillExtra fill = xf.fill < x.fills.size() ? x.fills[xf.fill] : FillExtra{};
        f.pattern = p->value;
        // A solid fill shows its foreground; a pattern lies on the background.
        f.interiorColor = p->value == xlPatternSolid ? ResolveColor(fill.fg, x).value_or(0)
                                                     : ResolveColor(fill.bg, x).value_or(RGB(255, 255, 255));
        if (p->value != xlPatternSolid) f.patternColor = ResolveColor(fill.fg, x).value_or(kAutomaticColor);
      }
    }
    XfIds ids;
    if (xf.border < styles_.borders.size()) {
      const BorderRecord& b = styles_.borders[xf.border];
      const BorderExtra colors = xf.border < x.borders.size() ? x.borders[xf.border] : BorderExtra{};
      // The four sides become edge ids of their own because neighbouring cells share them. The
      // diagonals belong to one cell alone and are stored in its format below.
      auto side = [&](ss::border_direction_t dir, const FileColor& color) {
        return tables.edges.Intern(EdgeOf(b.style[size_t(dir)], color, x));
      };
      ids.top = side(ss::border_direction_t::top, colors.top);
      ids.bottom = side(ss::border_direction_t::bottom, colors.bottom);
      ids.left = side(ss::border_direction_t::left, colors.left);
      ids.right = side(ss::border_direction_t::right, colors.right);
      // The direction flags come from the second pass and the line from liborcus, either under the
      // plain diagonal or under a direction. A thin plain diagonal with just diagonalUp set gives
      // a thin rising line and no falling one; a line given for the direction itself goes first.
      const EdgeFormat diagonal = EdgeOf(b.style[size_t(ss::border_direction_t::diagonal)], colors.diagonal, x);
      const EdgeFormat up = EdgeOf(b.style[size_t(ss::border_direction_t::diagonal_bl_tr)], colors.diagonal, x);
      const EdgeFormat down = EdgeOf(b.style[size_t(ss::border_direction_t::diagonal_tl_br)], colors.diagonal, x);
      if (colors.diagonalUp) f.diagonalUp = up.HasLine() ? up : diagonal;
      if (colors.diagonalDown) f.diagonalDown = down.HasLine() ? down : diagonal;
    }
    if (i < x.xfs.size()) {
      const XfExtra& a = x.xfs[i];
      if (const Alignment* h = Find(kHorizontal, std::string_view(a.horizontal), &Alignment::name))
        f.horizontalAlignment = h->value;
      if (const Alignment* v = Find(kVertical, std::string_view(a.vertical), &Alignment::name))
        f.verticalAlignment = v->value;
      // Held to the application's limit: with the fallback of 15, an indent of 20 becomes 15.
      f.indentLevel = std::min(a.indent, maxIndent);
      f.orientation = OrientationOf(a.rotation);
      f.wrapText = a.wrap;
      f.shrinkToFit = a.shrink;
      f.locked = a.locked;
      f.formulaHidden = a.hidden;
    }
    // Interned last, as the record must be complete before it gets its id.
    ids.format = tables.cells.Intern(f);
    out.push_back(ids);
  }
  return out;
}

// Puts a cell format on every cell of the block: the record, and the lines
// the format draws (a side without a line leaves what a neighbour drew).
void ApplyFormat(CellStore& store, const Rect& r, uint32_t format, uint32_t top, uint32_t bottom, uint32_t left,
                 uint32_t right) {
  store.FormatGrid().Assign(r, format);
  // A cell's record is its own (it counts in the used range); a row's or a
  // column's is not.
  store.MarkOwnFormats(r);
  // The horizontal grid holds at each cell the line above it, the vertical grid the line to its
  // left. A cell's bottom line and the top line of the cell below are therefore one entry, and the
  // later write stands.
  Grid& horizontal = store.EdgeGrid(CellStore::Edges::Horizontal);
  Grid& vertical = store.EdgeGrid(CellStore::Edges::Vertical);
  if (top) horizontal.Assign(r, top);
  // One row further down: for B2:B3 the top lines go to rows 2 and 3, the bottom lines to rows 3
  // and 4. On row 3, inside the block, the bottom line is written last and stays. A block that
  // ends on the last row writes one row past it.
  if (bottom) horizontal.Assign(Rect{r.top + 1, r.left, r.bottom + 1, r.right}, bottom);
  if (left) vertical.Assign(r, left);
  if (right) vertical.Assign(Rect{r.top, r.left + 1, r.bottom, r.right + 1}, right);
}

// By column, then row, each cell's formats in the file's order. They come
// row by row: put by column in one pass, a column's rows are in order but
// where the file jumped about.
void SortByColumn(std::vector<Sheet::Format>& formats) {
  if (formats.empty()) return;
  // Columns run from 1 to kMaxColumns and each is counted one place further on, so the highest
  // index used is kMaxColumns + 1.
  std::vector<size_t> start(size_t(kMaxColumns) + 2, 0);
  for (const Sheet::Format& f : formats) ++start[size_t(f.column) + 1];
  // Turns the counts into each column's first slot. For formats in columns 2, 1, 2 the counts are
  // start[2] = 1 and start[3] = 2; summed up, column 1 begins at slot 0 and column 2 at slot 1.
  for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
  std::vector<Sheet::Format> out(formats.size());
  // Each format takes its column's next slot, in the order they came, so the file's order survives
  // within a column.
  for (const Sheet::Format& f : formats) out[start[size_t(f.column)]++] = f;
  auto byRow = [](const Sheet::Format& a, const Sheet::Format& b) { return a.row < b.row; };
  for (size_t i = 0; i < out.size();) {
    size_t j = i + 1;
    while (j < out.size() && out[j].column == out[i].column) ++j;
    // Sorted only where the rows are out of order. It has to be a stable sort: two formats for one
    // cell must stay in the file's order for the later to win.
    if (!std::is_sorted(out.begin() + std::ptrdiff_t(i), out.begin() + std::ptrdiff_t(j), byRow))
      std::stable_sort(out.begin() + std::ptrdiff_t(i), out.begin() + std::ptrdiff_t(j), byRow);
    i = j;
  }
  formats.swap(out);
}

// Fills one sheet in a fixed order: formats, formulas, dates, the values liborcus omits, then
// arrays. Formats go first because ShowsDate, asked in the later steps, needs them in place.
void Factory::BuildSheet(Sheet& sheet, const SheetExtras& extras, const std::vector<XfIds>& xfs) {
  CellStore& store = sheet.Store();
  auto apply = [&](const Rect& r, size_t xf) {
    // An xf index the file has no record for is passed over, and the cells keep the format they
    // have.
    if (xf >= xfs.size()) return;
    const XfIds& x = xfs[xf];
    ApplyFormat(store, r, x.format, x.top, x.bottom, x.left, x.right);
  };
  // A cell without a record of its own takes its row's format, else its
  // column's: columns first, then rows, then the cells.
  for (const LineExtra& c : extras.columns) {
    // A negative style means the line names none. The block spans the sheet's full height, or for
    // the rows below its full width.
    if (c.style >= 0) apply(Rect{1, c.first, kMaxRows, c.last}, size_t(c.style));
    // Only ever sets the flag, so a column liborcus has reported as hidden is not shown again by
    // this pass. Rows below are treated alike.
    if (c.hidden) store.Columns().Update(c.first, c.last, [&](ColumnInfo& info) { info.hidden = true; });
    if (c.outlineLevel > 0)
      store.Columns().Update(c.first, c.last, [&](ColumnInfo& info) { info.outlineLevel = int8_t(c.outlineLevel); });
  }
  for (const LineExtra& r : extras.rows) {
    if (r.style >= 0) apply(Rect{r.first, 1, r.last, kMaxColumns}, size_t(r.style));
    if (r.hidden) store.Rows().Update(r.first, r.last, [&](RowInfo& info) { info.hidden = true; });
    if (r.outlineLevel > 0)
      store.Rows().Update(r.first, r.last, [&](RowInfo& info) { info.outlineLevel = int8_t(r.outlineLevel); });
  }
  // Placed after columns and rows, so that a block overrides them, and before the single cells,
  // which override the block.
  for (const Sheet::Block& b : sheet.Blocks())
    if (b.area.top <= b.area.bottom && b.area.left <= b.area.right) apply(b.area, b.xf);
  sheet.Blocks().clear();
  // Cell by cell, down each column, a run of equal formats at a time.
  auto& formats = sheet.Formats();
  SortByColumn(formats);
  for (size_t i = 0; i < formats.size();) {
    size_t j = i + 1;
    // A run goes on while column and xf are the same and the row is the next one. A1 to A3 with xf
    // 4 and A4 with xf 5 make two calls, for A1:A3 and A4. A second format for the same row ends
    // the run, so it is applied afterwards and wins.
    while (j < formats.size() && formats[j].column == formats[i].column && formats[j].xf == formats[i].xf &&
           formats[j].row == formats[j - 1].row + 1)
      ++j;
    apply(Rect{formats[i].row, formats[i].column, formats[j - 1].row, formats[i].column}, formats[i].xf);
    i = j;
  }
  formats.clear();

  // Formulas keep their text; a shared formula's other cells take the first
  // cell's text moved as a copy would move it.
  auto& batches = sheet.FormulaBatches();
  // Collected in a walk of its own, so a cell may come before the one that holds its text. emplace
  // keeps the first text of each group. The pointers stay good because no batch changes size until
  // the clear below, and the loop moves out only entered, never the text they are read for.
  std::map<size_t, const FormulaCell*> masters;
  for (const auto& batch : batches)
    for (const FormulaCell& f : batch->cells)
      if (f.shared && !f.text.empty()) masters.emplace(*f.shared, &f);
  calc::Engine::Reading reading(*book_);
  for (const auto& batch : batches)
    for (FormulaCell& f : batch->cells) {
      if (f.text.empty()) {
        auto master = f.shared ? masters.find(*f.shared) : masters.end();
        // With neither a text nor a known group there is no formula to enter, and the cell is
        // passed over.
        if (master == masters.end()) continue;
        const FormulaCell& m = *master->second;
        // With the master in B2 holding "A1*2", the cell in B5 is 3 rows and 0 columns away and
        // gets "=A4*2". Where the move yields nothing, the master's text is entered unmoved.
        auto moved = formula::MoveFormula("=" + m.text, f.row - m.row, f.column - m.column);
        f.entered = Enter(moved ? *moved : "=" + m.text);
      }
      Cell cell;
      // entered is set in every case that gets here: by EnterAll for a cell with text, just above
      // for one that shares.
      cell.formula = std::move(f.entered->formula);
      // Offered under the spelling the cell will hold, so this has to come before the cell is
      // moved into the store.
      if (f.entered->program) reading.Offer(cell.formula, std::move(*f.entered->program));
      cell.value = f.result;
      store.SetCell(f.row, f.column, std::move(cell));
    }
  batches.clear();

  // A number in a cell that shows a date is a date, as Excel keeps one
  // typed in.
  std::vector<std::pair<int32_t, int32_t>> dates;
  // Places are noted first and changed afterwards, so the store is not written to while it is
  // being visited. Formulas are left out: their results stay as cached.
  store.VisitCells(Rect{1, 1, kMaxRows, kMaxColumns}, [&](int32_t row, int32_t column, const Cell& cell) {
    if (!cell.HasFormula() && cell.value.Type() == vba::VarType::Double && store.ShowsDate(row, column))
      dates.emplace_back(row, column);
  });
  for (const auto& [row, column] : dates) {
    Cell cell = *store.CellAt(row, column);
    cell.value = vba::Date{cell.value.AsDouble()};
    store.SetCell(row, column, std::move(cell));
  }

  // What liborcus leaves out: error constants, and formulas' cached errors
  // and Booleans.
  for (const CachedValue& v : extras.values) {
    const Cell* existing = store.CellAt(v.row, v.column);
    // A value is taken only where its kind fits the cell: a formula's cached value needs a cell
    // with a formula, a constant one without. A constant for a place that holds nothing makes a
    // new cell.
    if (v.formula != (existing && existing->HasFormula())) continue;
    Cell cell = existing ? *existing : Cell{};
    cell.value = v.value;
    store.SetCell(v.row, v.column, std::move(cell));
  }

  // Array formulas keep their text, area and cached results (the first
  // cell's result as its value); of two overlapping areas the later stays.
  // Last, as a write into an array's area makes it ordinary.
  // Their areas are held to what a sheet keeps: a save fills every cell of one.
  const auto& arrays = store.ArrayFormulas();
  // Adds up the areas, overlaps counted each time, and is compared before anything of the area is
  // written.
  int64_t covered = 0;
  for (ArrayFormula& a : sheet.Arrays()) {
    const Rect& area = a.area;
    if (area.top > area.bottom || area.left > area.right) continue;
    // arrays refers to the store's own list, so its size grows with every SetArrayFormula below.
    if (arrays.size() >= kMaxArrayFormulas)
      throw TooLarge("a sheet has more than " + std::to_string(kMaxArrayFormulas) + " array formulas");
    covered += area.Count();
    if (covered > CellStore::kMaxFilledCells)
      throw TooLarge("a sheet's array formulas cover more than " + std::to_string(CellStore::kMaxFilledCells) +
                     " cells, more than a sheet keeps");
    for (auto& [at, value] : a.results) {
      // A result placed outside its array's area is dropped, as it would overwrite a cell that is
      // not part of it.
      if (!area.Contains(at.first, at.second)) continue;
      Cell cell;
      // The date step above ran before these results were in the store, so they get the same
      // treatment here.
      cell.value = value.Type() == vba::VarType::Double && store.ShowsDate(at.first, at.second)
                       ? vba::Variant(vba::Date{value.AsDouble()})
                       : std::move(value);
      store.SetCell(at.first, at.second, std::move(cell));
    }
    // Read back after the results were written, so the formula's cell keeps its cached value. It
    // is an empty cell when the file gave no result for it.
    const Cell* first = store.CellAt(area.top, area.left);
    Cell cell = first ? *first : Cell{};
    const std::string text = "=" + a.text;
    cell.formula = formula::Normalize(text).value_or(text);
    store.SetArrayFormula(area, std::move(cell));
  }
  sheet.Arrays().clear();
}

// "A1:B2 D4" as blocks; nothing when a piece is no range.
std::vector<Rect> Blocks(const std::string& sqref) {
  std::vector<Rect> out;
  size_t at = 0;
  while (at < sqref.size()) {
    size_t space = sqref.find(' ', at);
    if (space == std::string::npos) space = sqref.size();
    // Spaces in a row, or at either end, make empty pieces, which are skipped; an empty text gives
    // no blocks.
    if (space > at) {
      auto ref = ParseRangeRef(sqref.substr(at, space - at));
      // All or nothing: one bad piece discards the blocks already found, so callers need only look
      // for an empty list.
      if (!ref || ref->areas.size() != 1) return {};
      out.push_back(ref->areas.front().rect);
    }
    at = space + 1;
  }
  return out;
}

// The conditional formats in their priority, and the hyperlinks; a rule or
// link the stand-in cannot hold is left out rather than refusing the file.
// Whether a rule was left out.
bool BuildConditionsAndLinks(CellStore& store, const SheetExtras& extras, const StyleExtras& styles) {
  bool left = false;
  std::vector<const ConditionExtra*> rules;
  for (const ConditionExtra& c : extras.conditions) rules.push_back(&c);
  // The store receives the rules in this order. Being stable, the sort leaves rules of equal
  // priority as the file has them.
  std::stable_sort(rules.begin(), rules.end(),
                   [](const ConditionExtra* a, const ConditionExtra* b) { return a->priority < b->priority; });
  for (const ConditionExtra* c : rules) {
    auto record = std::make_shared<ConditionalFormat>();
    record->areas = Blocks(c->areas);
    left = left || record->areas.empty() || c->formulas.empty();
    if (record->areas.empty() || c->formulas.empty()) continue;
    // Any type but "expression" is taken for a comparison of the cell's value and must then name a
    // known operator, or the rule is left out.
    record->type = c->type == "expression" ? xlExpression : xlCellValue;
    record->op = 0;
    if (record->type == xlCellValue) {
      const ConditionOperator* op = Find(kOperators, std::string_view(c->op), &ConditionOperator::name);
      // These two operators need both bounds: "between" with the formulas 1 and 10 becomes "=1"
      // and "=10". With a single formula the rule is left out.
      const bool two = op && (op->value == xlBetween || op->value == xlNotBetween);
      if (!op || (two && c->formulas.size() < 2)) {
        left = true;
        continue;
      }
      record->op = op->value;
      if (two) record->formula2 = "=" + c->formulas[1];
    }
    record->formula1 = "=" + c->formulas[0];
    // A rule whose dxf is negative or beyond the list is still kept, with no formatting of its
    // own.
    if (c->dxf >= 0 && size_t(c->dxf) < styles.dxfs.size()) {
      const DxfExtra& d = styles.dxfs[size_t(c->dxf)];
      record->bold = d.bold;
      record->italic = d.italic;
      record->fontColor = ResolveColor(d.fontColor, styles);
      record->interiorColor = ResolveColor(d.fill, styles);
    }
    store.Conditions().push_back(std::move(record));
  }
  for (const LinkExtra& l : extras.hyperlinks) {
    const std::vector<Rect> anchor = Blocks(l.ref);
    // A link needs exactly one block as its anchor. One without it is skipped and does not count
    // in the returned flag, which speaks of rules alone.
    if (anchor.size() != 1) continue;
    store.Hyperlinks().push_back(
        std::make_shared<HyperlinkRecord>(HyperlinkRecord{anchor.front(), l.target, l.location, l.tooltip}));
  }
  return left;
}

// Runs after all sheets are built, since a name may be local to any of them.
void Factory::BuildNames(const PackageExtras& extras) {
  excel::Names names(book_);
  for (const PendingName& p : pending_) {
    std::string name = p.name;
    if (p.localSheet >= 0) {
      // A name local to a sheet the workbook does not have is skipped.
      if (size_t(p.localSheet) >= sheets_.size()) continue;
      name = QualifierPrefix({}, sheets_[size_t(p.localSheet)]->Target()->SheetName()) + name;
    }
    // Looked up by the name as the file has it and its sheet index, not by the prefixed form made
    // above. A name with no entry is visible.
    auto hidden = extras.hiddenNames.find(NameKey{p.name, p.localSheet});
    const bool visible = hidden == extras.hiddenNames.end() || !hidden->second;
    // A name the stand-in cannot hold (a formula it cannot parse) is left
    // out rather than refusing the whole file.
    try {
      names.Add(name, "=" + StripFilePrefixes(p.expression), visible);
    } catch (const vba::Error&) {
    }
  }
}

void Factory::Build(const PackageExtras& extras) {
  // Made once for the whole workbook, before any sheet, as every BuildSheet call draws on it.
  const auto xfs = InternFormats(extras);
  uint32_t notKept = extras.notKept;
  for (size_t i = 0; i < sheets_.size(); ++i) {
    // A sheet the second pass has nothing for is built with empty extras.
    const SheetExtras& sheet = i < extras.sheets.size() ? extras.sheets[i] : SheetExtras{};
    // Rows the file gives no height have its default one.
    if (sheet.defaultRowHeight) sheets_[i]->Target()->SetStandardHeightPx(RowHeightToPx(*sheet.defaultRowHeight));
    BuildSheet(*sheets_[i], sheet, xfs);
    // A workbook never opens with fewer cells than its file holds.
    if (int64_t(sheets_[i]->Store().FilledCount()) < sheet.cells)
      throw BadPackage("the sheet " + sheets_[i]->Target()->SheetName() + " could not be read whole");
    if (BuildConditionsAndLinks(sheets_[i]->Store(), sheet, extras.styles)) notKept |= kOtherConditions;
  }
  BuildNames(extras);
  std::vector<std::string> kinds;
  // Bit i of the mask stands for entry i of kNotKept: a mask of 5, binary 101, lists entries 0 and
  // 2.
  for (size_t i = 0; i < std::size(kNotKept); ++i)
    if (notKept >> i & 1) kinds.emplace_back(kNotKept[i]);
  book_->SetKindsNotKept(std::move(kinds));

  std::shared_ptr<Worksheet> active;
  // The second pass's choice goes first, then the first sheet whose view was marked active, and
  // last, further down, the first visible one.
  if (extras.activeSheet >= 0 && size_t(extras.activeSheet) < sheets_.size())
    active = sheets_[size_t(extras.activeSheet)]->Target();
  for (size_t i = 0; i < sheets_.size(); ++i) {
    const auto& sheet = sheets_[i]->Target();
    if (!active && sheets_[i]->Active()) active = sheet;
    const int32_t state = i < extras.sheetStates.size() ? extras.sheetStates[i] : xlSheetVisible;
    // The last visible sheet stays visible, as Excel keeps it.
    if (state != xlSheetVisible && book_->VisibleSheetCount() > 1) sheet->Visible(state);
  }
  // Asked only after the loop has applied the states, as the chosen sheet may have been hidden
  // there.
  if (!active || !active->IsVisible()) {
    const auto& list = book_->SheetList();
    auto visible = std::find_if(list.begin(), list.end(), [](const auto& s) { return s->IsVisible(); });
    active = visible == list.end() ? list.front() : *visible;
  }
  book_->SetCurrentSheet(active);
  // Cached results stand until what they depend on changes, unless the file
  // asks to be calculated when it opens (every file libxlsxwriter writes does).
  if (auto app = book_->App()) {
    if (extras.recalculateOnOpen)
      app->Calc().CalculateWorkbook(*book_);
    else
      app->Calc().KeepResults(*book_);
  }
}

// Like the two functions below it raises a vba::Error, which ReadWorkbookBytes lets through
// unchanged. This message shows the bare file name, the others the whole path.
[[noreturn]] void CannotOpen(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  vba::Raise(vba::err::ApplicationDefined,
             "Excel cannot open the file '" + name +
                 "' because the file format or file extension is not valid. Verify that the file has not been "
                 "corrupted and that the file extension matches the format of the file.",
             path);
}

[[noreturn]] void NotFound(const std::string& path) {
  vba::Raise(vba::err::ApplicationDefined,
             "'" + path +
                 "' could not be found. Check the spelling of the file name, and verify that the file location is "
                 "correct.",
             path);
}

[[noreturn]] void Oversized(const std::string& path, const std::string& why) {
  vba::Raise(vba::err::ApplicationDefined, "'" + path + "' is too large to open: " + why + ".", path);
}

}  // namespace

// Opens a package already in memory. The path is not read from here: it gives the workbook its
// name and folder, and the messages their text. The caller receives the workbook only when every
// step has succeeded.
std::shared_ptr<Workbook> ReadWorkbookBytes(const std::shared_ptr<Application>& app, std::string_view bytes,
                                            const std::string& path) {
  const std::filesystem::path file(path);
  auto book = std::make_shared<Workbook>(app, file.filename().string());
  book->SetPath(file.parent_path().string());
  try {
    // Runs before either reader is given the bytes.
    CheckPackage(bytes);
    // An error from the liborcus side is kept here rather than thrown, so that the second pass is
    // still waited for and can report its own first.
    std::exception_ptr failure;
    std::string relative;
    try {
      relative = WithRelativeTargets(bytes);
    } catch (...) {
      failure = std::current_exception();
    }
    // The second pass reads the package beside liborcus, the one user of
    // libxml2 meanwhile. What it refuses is the file's fault named, as if it
    // had run first; liborcus stops at its next cell then.
    std::atomic<bool> refused = false;
    // The task uses bytes and refused by reference, so both must live until second.get() has
    // returned.
    auto second = shell::Beside([&] {
      try {
        return ReadExtras(bytes);
      } catch (...) {
        // Set before the exception goes into the future, so the parse can stop without waiting for
        // anyone to call get.
        refused = true;
        throw;
      }
    });
    Factory factory(book, refused);
    if (!failure) {
      try {
        orcus::orcus_xlsx reader(&factory);
        // An empty result from WithRelativeTargets means the package can be read as it came;
        // otherwise liborcus gets the rewritten copy, while the second pass keeps to the original
        // bytes.
        reader.read_stream(relative.empty() ? bytes : std::string_view(relative));
      } catch (...) {
        failure = std::current_exception();
      }
    }
    // Has to come before the rethrow below: when the second pass refused the file, failure holds
    // just the "refused" thrown by Stopped, and the real reason leaves from here.
    PackageExtras extras = second.get();
    if (failure) std::rethrow_exception(failure);
    // A sheet liborcus could not reach would open empty or not at all.
    if (book->SheetList().empty() || book->SheetList().size() != extras.worksheets) CannotOpen(path);
    factory.Build(extras);
  } catch (const TooLarge& e) {
    // A limit that was passed is named to the user, whereas the last handler turns every other
    // standard exception into the general message.
    Oversized(path, e.what());
  } catch (const vba::Error&) {
    // Already in Excel's words, such as the error CannotOpen raises above, so it must not be
    // worded anew by the handler below.
    throw;
  } catch (const std::exception&) {
    CannotOpen(path);
  }
  return book;
}

std::shared_ptr<Workbook> ReadWorkbook(const std::shared_ptr<Application>& app, const std::string& path) {
  std::string bytes;
  int why = 0;
  // The cases need no break: NotFound, Oversized and CannotOpen are all noreturn, so only a
  // complete read goes on past the switch.
  switch (shell::ReadRegularFile(path, kMaxFileBytes, bytes, &why)) {
    case shell::FileRead::Read: break;
    case shell::FileRead::Missing: NotFound(path);
    case shell::FileRead::Refused:
      // why tells the refusals apart: EFBIG gets the message about size, any other reason the
      // general one. The shift by 20 turns bytes into MiB, so 104857600 would read as 100.
      if (why == EFBIG) Oversized(path, "the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
      CannotOpen(path);
  }
  return ReadWorkbookBytes(app, bytes, path);
}

}  // namespace excel::xlsx
