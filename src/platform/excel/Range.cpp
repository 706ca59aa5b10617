#include "platform/excel/Range.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/excel/Application.h"
#include "platform/excel/Areas.h"
#include "platform/excel/Border.h"
#include "platform/excel/Borders.h"
#include "platform/excel/detail/CellFormat.h"
#include "platform/excel/detail/CellStore.h"
#include "platform/excel/Font.h"
#include "platform/excel/FormatConditions.h"
#include "platform/excel/Interior.h"
#include "platform/excel/detail/NumberFormat.h"
#include "platform/excel/detail/Refusals.h"
#include "platform/excel/detail/Sizes.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/vba/Faults.h"

namespace excel {

using vba::faults::Access;
using vba::faults::Enter;

namespace {

bool OnSheet(int64_t row, int64_t column) { return row >= 1 && row <= kMaxRows && column >= 1 && column <= kMaxColumns; }

// An index or offset argument; Excel refuses what is no number.
int64_t IndexArgument(const vba::Variant& v) {
  if (v.IsEmpty()) return 0;
  try {
    return vba::CLng(v);
  } catch (const vba::Error&) {
    ApplicationDefined();
  }
}

// A column index given as a number or as letters ("B").
int64_t ColumnArgument(const vba::Variant& v) {
  if (v.IsString()) {
    if (auto n = ColumnNumber(v.AsString()); n > 0) return n;
    if (!vba::IsNumeric(v)) ApplicationDefined();
  }
  return IndexArgument(v);
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The horizontal alignments that carry no indent.
bool DropsIndent(int32_t alignment) {
  return alignment == xlGeneral || alignment == xlCenter || alignment == xlFill || alignment == xlJustify ||
         alignment == xlCenterAcrossSelection;
}

bool ValidHorizontal(int32_t a) {
  return a == xlGeneral || a == xlLeft || a == xlCenter || a == xlRight || a == xlFill || a == xlJustify ||
         a == xlCenterAcrossSelection || a == xlDistributed;
}

bool ValidVertical(int32_t a) {
  return a == xlTop || a == xlCenter || a == xlBottom || a == xlJustify || a == xlDistributed;
}

struct EdgeBlock {
  CellStore::Edges set;
  Rect rect;
  Rect cells;  // the area's cells beside the lines, which a line drawn gives a format of their own
};

// The lines of border index (0: every line around and between the cells) of
// one area, in the edge grids' positions.
void EdgeBlocks(int32_t index, const Rect& a, std::vector<EdgeBlock>& out) {
  using E = CellStore::Edges;
  switch (index) {
    case xlEdgeLeft:
      out.push_back({E::Vertical, Rect{a.top, a.left, a.bottom, a.left}, Rect{a.top, a.left, a.bottom, a.left}});
      break;
    case xlEdgeRight:
      out.push_back(
          {E::Vertical, Rect{a.top, a.right + 1, a.bottom, a.right + 1}, Rect{a.top, a.right, a.bottom, a.right}});
      break;
    case xlEdgeTop:
      out.push_back({E::Horizontal, Rect{a.top, a.left, a.top, a.right}, Rect{a.top, a.left, a.top, a.right}});
      break;
    case xlEdgeBottom:
      out.push_back({E::Horizontal, Rect{a.bottom + 1, a.left, a.bottom + 1, a.right},
                     Rect{a.bottom, a.left, a.bottom, a.right}});
      break;
    case xlInsideVertical:
      if (a.Columns() > 1) out.push_back({E::Vertical, Rect{a.top, a.left + 1, a.bottom, a.right}, a});
      break;
    case xlInsideHorizontal:
      if (a.Rows() > 1) out.push_back({E::Horizontal, Rect{a.top + 1, a.left, a.bottom, a.right}, a});
      break;
    case 0:
      out.push_back({E::Vertical, Rect{a.top, a.left, a.bottom, a.right + 1}, a});
      out.push_back({E::Horizontal, Rect{a.top, a.left, a.bottom + 1, a.right}, a});
      break;
    default:
      break;
  }
}

// All-or-Null over a sequence of values.
class Agreement {
 public:
  // false once two values differ.
  bool Add(vba::Variant v) {
    if (!seen_) {
      value_ = std::move(v);
      seen_ = true;
      return true;
    }
    return v.Same(value_);
  }
  bool Seen() const { return seen_; }
  const vba::Variant& Value() const { return value_; }

 private:
  vba::Variant value_;
  bool seen_ = false;
};

}  // namespace

Range::Range(std::shared_ptr<excel::Worksheet> sheet, std::vector<Rect> areas, Unit unit)
    : sheet_(std::move(sheet)), areas_(std::move(areas)), unit_(unit) {
  if (areas_.empty()) areas_.push_back(Rect{});
}

std::shared_ptr<Range> Range::Make(std::vector<Rect> areas, Unit unit) const {
  return std::make_shared<Range>(sheet_, std::move(areas), unit);
}

// --- Cells and shape.

std::shared_ptr<Range> Range::Cells() const {
  if (Enter("Range", "Cells", Access::Get)) return nullptr;
  return Make(areas_);
}

std::shared_ptr<Range> Range::Cells(const vba::Variant& rowIndex, const vba::Variant& columnIndex) const {
  if (Enter("Range", "Cells", Access::Get)) return nullptr;
  return CellAt(rowIndex, columnIndex);
}

std::shared_ptr<Range> Range::CellAt(const vba::Variant& rowIndex, const vba::Variant& columnIndex) const {
  const Rect a = First();
  int64_t row, column;
  if (columnIndex.IsEmpty()) {
    int64_t i = IndexArgument(rowIndex) - 1;
    row = a.top + FloorDiv(i, a.Columns());
    column = a.left + (i - FloorDiv(i, a.Columns()) * a.Columns());
  } else {
    row = a.top + IndexArgument(rowIndex) - 1;
    column = a.left + ColumnArgument(columnIndex) - 1;
  }
  if (!OnSheet(row, column)) ApplicationDefined();
  auto r = static_cast<int32_t>(row), c = static_cast<int32_t>(column);
  return Make({Rect{r, c, r, c}});
}

std::shared_ptr<Range> Range::Item(const vba::Variant& rowIndex, const vba::Variant& columnIndex) const {
  if (Enter("Range", "Item", Access::Get)) return nullptr;
  return ItemAt(rowIndex, columnIndex);
}

std::shared_ptr<Range> Range::ItemAt(const vba::Variant& rowIndex, const vba::Variant& columnIndex) const {
  if (unit_ == Unit::Cells || !columnIndex.IsEmpty()) return CellAt(rowIndex, columnIndex);
  const Rect a = First();
  if (unit_ == Unit::Rows) {
    int64_t row = a.top + IndexArgument(rowIndex) - 1;
    if (!OnSheet(row, a.left)) ApplicationDefined();
    auto r = static_cast<int32_t>(row);
    return Make({Rect{r, a.left, r, a.right}}, Unit::Rows);
  }
  int64_t column = a.left + ColumnArgument(rowIndex) - 1;
  if (!OnSheet(a.top, column)) ApplicationDefined();
  auto c = static_cast<int32_t>(column);
  return Make({Rect{a.top, c, a.bottom, c}}, Unit::Columns);
}

int64_t Range::CountLarge() const {
  if (Enter("Range", "CountLarge", Access::Get)) return {};
  if (unit_ == Unit::Rows) return First().Rows();
  if (unit_ == Unit::Columns) return First().Columns();
  int64_t n = 0;
  for (const auto& a : areas_) n += a.Count();
  return n;
}

int32_t Range::Count() const {
  if (Enter("Range", "Count", Access::Get)) return {};
  if (unit_ == Unit::Rows) return First().Rows();
  if (unit_ == Unit::Columns) return First().Columns();
  int64_t n = 0;
  for (const auto& a : areas_) n += a.Count();
  if (n > std::numeric_limits<int32_t>::max()) vba::Raise(vba::err::Overflow);
  return static_cast<int32_t>(n);
}

std::shared_ptr<Areas> Range::Areas() const {
  if (Enter("Range", "Areas", Access::Get)) return nullptr;
  return std::make_shared<excel::Areas>(Self());
}

int32_t Range::Row() const {
  if (Enter("Range", "Row", Access::Get)) return {};
  return First().top;
}

int32_t Range::Column() const {
  if (Enter("Range", "Column", Access::Get)) return {};
  return First().left;
}

std::shared_ptr<Range> Range::Rows(const vba::Variant& index) const {
  if (Enter("Range", "Rows", Access::Get)) return nullptr;
  auto rows = Make(areas_, Unit::Rows);
  return index.IsEmpty() ? rows : rows->ItemAt(index);
}

std::shared_ptr<Range> Range::Columns(const vba::Variant& index) const {
  if (Enter("Range", "Columns", Access::Get)) return nullptr;
  auto columns = Make(areas_, Unit::Columns);
  return index.IsEmpty() ? columns : columns->ItemAt(index);
}

std::shared_ptr<Range> Range::EntireRow() const {
  if (Enter("Range", "EntireRow", Access::Get)) return nullptr;
  std::vector<Rect> rows;
  for (const auto& a : areas_) rows.push_back(Rect{a.top, 1, a.bottom, kMaxColumns});
  return Make(std::move(rows), Unit::Rows);
}

std::shared_ptr<Range> Range::EntireColumn() const {
  if (Enter("Range", "EntireColumn", Access::Get)) return nullptr;
  std::vector<Rect> columns;
  for (const auto& a : areas_) columns.push_back(Rect{1, a.left, kMaxRows, a.right});
  return Make(std::move(columns), Unit::Columns);
}

std::shared_ptr<Range> Range::Offset(const vba::Variant& RowOffset, const vba::Variant& ColumnOffset) const {
  if (Enter("Range", "Offset", Access::Get)) return nullptr;
  int64_t dr = IndexArgument(RowOffset), dc = IndexArgument(ColumnOffset);
  std::vector<Rect> moved;
  for (const auto& a : areas_) {
    if (!OnSheet(a.top + dr, a.left + dc) || !OnSheet(a.bottom + dr, a.right + dc)) ApplicationDefined();
    moved.push_back(Rect{static_cast<int32_t>(a.top + dr), static_cast<int32_t>(a.left + dc),
                         static_cast<int32_t>(a.bottom + dr), static_cast<int32_t>(a.right + dc)});
  }
  return Make(std::move(moved));
}

std::shared_ptr<Range> Range::Resize(const vba::Variant& RowSize, const vba::Variant& ColumnSize) const {
  if (Enter("Range", "Resize", Access::Get)) return nullptr;
  const Rect a = First();
  int64_t rows = RowSize.IsEmpty() ? a.Rows() : IndexArgument(RowSize);
  int64_t columns = ColumnSize.IsEmpty() ? a.Columns() : IndexArgument(ColumnSize);
  if (rows < 1 || columns < 1 || !OnSheet(a.top + rows - 1, a.left + columns - 1)) ApplicationDefined();
  return Make({Rect{a.top, a.left, static_cast<int32_t>(a.top + rows - 1), static_cast<int32_t>(a.left + columns - 1)}});
}

std::shared_ptr<Range> Range::MergeArea() const {
  if (Enter("Range", "MergeArea", Access::Get)) return nullptr;
  const Rect a = First();
  for (const auto& m : sheet_->Store().MergedAreas())
    if (m.Contains(a.top, a.left)) return Make({m});
  return Make({Rect{a.top, a.left, a.top, a.left}});
}

std::string Range::Address(bool RowAbsolute, bool ColumnAbsolute, int32_t ReferenceStyle, bool External,
                           const std::shared_ptr<Range>& RelativeTo) const {
  if (Enter("Range", "Address", Access::Get)) return {};
  if (ReferenceStyle != xlA1 && ReferenceStyle != xlR1C1) UnableToGet("Range", "Address");
  const auto style = static_cast<XlReferenceStyle>(ReferenceStyle);
  int32_t relRow = 1, relColumn = 1;
  if (RelativeTo) {
    relRow = RelativeTo->First().top;
    relColumn = RelativeTo->First().left;
  }
  std::string text;
  for (const auto& a : areas_) {
    if (!text.empty()) text += ',';
    text += FormatArea(a, RowAbsolute, ColumnAbsolute, style, relRow, relColumn);
  }
  if (External) {
    auto book = sheet_->Book();
    text = QualifierPrefix(book ? book->BookName() : std::string(), sheet_->SheetName()) + text;
  }
  return text;
}

std::shared_ptr<Worksheet> Range::Worksheet() const {
  if (Enter("Range", "Worksheet", Access::Get)) return nullptr;
  return sheet_;
}

std::shared_ptr<Worksheet> Range::Parent() const {
  if (Enter("Range", "Parent", Access::Get)) return nullptr;
  return sheet_;
}

void Range::Select() {
  if (Enter("Range", "Select", Access::Call)) return;
  if (!sheet_->IsActive()) MethodFailed("Range", "Select");
  const Rect a = First();
  sheet_->SelectAreas(areas_, Rect{a.top, a.left, a.top, a.left});
}

void Range::Activate() {
  if (Enter("Range", "Activate", Access::Call)) return;
  if (!sheet_->IsActive()) MethodFailed("Range", "Activate");
  const Rect a = First();
  if (areas_.size() == 1 && a.Count() == 1 && !sheet_->ObjectSelected()) {
    for (const auto& s : sheet_->SelectedAreas())
      if (s.Contains(a.top, a.left)) {
        sheet_->SelectAreas(sheet_->SelectedAreas(), a);
        return;
      }
  }
  sheet_->SelectAreas(areas_, Rect{a.top, a.left, a.top, a.left});
}

// --- Iteration.

Range::Iterator Range::begin() const {
  if (Enter("Range", "_NewEnum", Access::Call)) return end();
  Iterator it;
  it.range_ = this;
  it.area_ = 0;
  it.row_ = areas_.front().top;
  it.column_ = areas_.front().left;
  return it;
}

Range::Iterator Range::end() const {
  Iterator it;
  it.range_ = this;
  it.area_ = areas_.size();
  return it;
}

std::shared_ptr<Range> Range::Iterator::operator*() const {
  const Rect& a = range_->areas_[area_];
  switch (range_->unit_) {
    case Unit::Rows:
      return range_->Make({Rect{row_, a.left, row_, a.right}}, Unit::Rows);
    case Unit::Columns:
      return range_->Make({Rect{a.top, column_, a.bottom, column_}}, Unit::Columns);
    case Unit::Cells:
      break;
  }
  return range_->Make({Rect{row_, column_, row_, column_}});
}

Range::Iterator& Range::Iterator::operator++() {
  const auto& areas = range_->areas_;
  const Rect& a = areas[area_];
  bool areaDone = false;
  switch (range_->unit_) {
    case Unit::Rows:
      areaDone = ++row_ > a.bottom;
      break;
    case Unit::Columns:
      areaDone = ++column_ > a.right;
      break;
    case Unit::Cells:
      if (++column_ > a.right) {
        column_ = a.left;
        areaDone = ++row_ > a.bottom;
      }
      break;
  }
  if (areaDone) {
    if (++area_ < areas.size()) {
      row_ = areas[area_].top;
      column_ = areas[area_].left;
    } else {
      row_ = column_ = 0;
    }
  }
  return *this;
}

void Range::ClearFormats() {
  if (Enter("Range", "ClearFormats", Access::Call)) return;
  sheet_->CheckWritable("Range", "ClearFormats");
  for (const auto& a : areas_) {
    sheet_->Store().ResetFormats(a);
    sheet_->Store().RemoveConditions(a);
  }
}

// --- Format helpers.

vba::Variant Range::ReadFormat(const std::function<vba::Variant(const CellFormat&)>& get) const {
  Agreement all;
  for (const auto& a : areas_)
    if (!sheet_->Store().VisitFormats(a, [&](const CellFormat& f) { return all.Add(get(f)); }))
      return vba::Variant::Null();
  return all.Value();
}

void Range::WriteFormat(const char* kind, const char* member, const std::function<void(CellFormat&)>& edit) const {
  sheet_->CheckWritable(kind, member);
  for (const auto& a : areas_) sheet_->Store().EditFormats(a, edit);
}

vba::Variant Range::ReadEdges(int32_t index, const std::function<vba::Variant(const EdgeFormat&)>& get,
                              const vba::Variant& whenMixed) const {
  std::vector<EdgeBlock> blocks;
  for (const auto& a : areas_) EdgeBlocks(index, a, blocks);
  if (blocks.empty()) return get(EdgeFormat{});
  Agreement all;
  for (const auto& b : blocks)
    if (!sheet_->Store().VisitEdges(b.set, b.rect, [&](const EdgeFormat& e) { return all.Add(get(e)); }))
      return whenMixed;
  return all.Value();
}

void Range::WriteEdges(int32_t index, const char* kind, const char* member,
                       const std::function<void(EdgeFormat&)>& edit) const {
  std::vector<EdgeBlock> blocks;
  for (const auto& a : areas_) EdgeBlocks(index, a, blocks);
  // Inside lines of one column (one row) do not exist.
  if (blocks.empty()) UnableToSet(kind, member);
  sheet_->CheckWritable(kind, member);
  for (const auto& b : blocks) {
    sheet_->Store().EditEdges(b.set, b.rect, edit);
    sheet_->Store().MarkOwnFormats(b.cells);
  }
}

int32_t Range::NearestColorIndex(int32_t rgb) const {
  auto book = sheet_->Book();
  return book ? book->GetPalette().NearestIndex(rgb) : Palette().NearestIndex(rgb);
}

int32_t Range::PaletteColor(int32_t index) const {
  auto book = sheet_->Book();
  return book ? book->GetPalette().Color(index) : Palette().Color(index);
}

// --- Formats.

vba::Variant Range::NumberFormat() const {
  if (Enter("Range", "NumberFormat", Access::Get)) return {};
  return ReadFormat([](const CellFormat& f) { return vba::Variant(f.numberFormat); });
}

void Range::NumberFormat(const vba::Variant& value) {
  if (Enter("Range", "NumberFormat", Access::Set)) return;
  std::string code = TextArgument(value, "Range", "NumberFormat");
  if (!IsValidNumberFormat(code)) UnableToSet("Range", "NumberFormat");
  code = NormalizeNumberFormat(code);
  WriteFormat("Range", "NumberFormat", [&](CellFormat& f) { f.numberFormat = code; });
  if (auto book = sheet_->Book()) book->RegisterNumberFormat(code);
}

std::shared_ptr<Font> Range::Font() const {
  if (Enter("Range", "Font", Access::Get)) return nullptr;
  return std::make_shared<excel::Font>(Self());
}

std::shared_ptr<Interior> Range::Interior() const {
  if (Enter("Range", "Interior", Access::Get)) return nullptr;
  return std::make_shared<excel::Interior>(Self());
}

std::shared_ptr<Borders> Range::Borders() const {
  if (Enter("Range", "Borders", Access::Get)) return nullptr;
  return std::make_shared<excel::Borders>(Self());
}

std::shared_ptr<Border> Range::Borders(int32_t index) const {
  if (Enter("Range", "Borders", Access::Get)) return nullptr;
  if (index < xlDiagonalDown || index > xlInsideHorizontal) UnableToGet("Borders", "Item");
  return std::make_shared<Border>(Self(), index);
}

vba::Variant Range::HorizontalAlignment() const {
  if (Enter("Range", "HorizontalAlignment", Access::Get)) return {};
  return ReadFormat([](const CellFormat& f) { return vba::Variant(f.horizontalAlignment); });
}

void Range::HorizontalAlignment(const vba::Variant& value) {
  if (Enter("Range", "HorizontalAlignment", Access::Set)) return;
  int32_t a = LongArgument(value, "Range", "HorizontalAlignment");
  if (!ValidHorizontal(a)) UnableToSet("Range", "HorizontalAlignment");
  WriteFormat("Range", "HorizontalAlignment", [a](CellFormat& f) {
    f.horizontalAlignment = a;
    if (DropsIndent(a)) f.indentLevel = 0;
  });
}

vba::Variant Range::VerticalAlignment() const {
  if (Enter("Range", "VerticalAlignment", Access::Get)) return {};
  return ReadFormat([](const CellFormat& f) { return vba::Variant(f.verticalAlignment); });
}

void Range::VerticalAlignment(const vba::Variant& value) {
  if (Enter("Range", "VerticalAlignment", Access::Set)) return;
  int32_t a = LongArgument(value, "Range", "VerticalAlignment");
  if (!ValidVertical(a)) UnableToSet("Range", "VerticalAlignment");
  WriteFormat("Range", "VerticalAlignment", [a](CellFormat& f) { f.verticalAlignment = a; });
}

vba::Variant Range::Orientation() const {
  if (Enter("Range", "Orientation", Access::Get)) return {};
  return ReadFormat([](const CellFormat& f) { return vba::Variant(f.orientation); });
}

void Range::Orientation(const vba::Variant& value) {
  if (Enter("Range", "Orientation", Access::Set)) return;
  int32_t o = LongArgument(value, "Range", "Orientation");
  // Degrees that have a named orientation read back as that name.
  if (o == 0) o = xlHorizontal;
  if (o == 90) o = xlUpward;
  if (o == -90) o = xlDownward;
  bool named = o == xlHorizontal || o == xlVertical || o == xlUpward || o == xlDownward;
  if (!named && (o < -90 || o > 90)) UnableToSet("Range", "Orientation");
  WriteFormat("Range", "Orientation", [o](CellFormat& f) { f.orientation = o; });
}

vba::Variant Range::IndentLevel() const {
  if (Enter("Range", "IndentLevel", Access::Get)) return {};
  return ReadFormat([](const CellFormat& f) { return vba::Variant(f.indentLevel); });
}

void Range::IndentLevel(const vba::Variant& value) {
  if (Enter("Range", "IndentLevel", Access::Set)) return;
  int32_t n = LongArgument(value, "Range", "IndentLevel");
  auto app = sheet_->App();
  int32_t max = app ? app->MaxIndentLevel() : 15;
  if (n < 0 || n > max) UnableToSet("Range", "IndentLevel");
  WriteFormat("Range", "IndentLevel", [n](CellFormat& f) {
    f.indentLevel = n;
    if (n > 0 && DropsIndent(f.horizontalAlignment)) f.horizontalAlignment = xlLeft;
  });
}

vba::Variant Range::ShrinkToFit() const {
  if (Enter("Range", "ShrinkToFit", Access::Get)) return {};
  return ReadFormat([](const CellFormat& f) { return vba::Variant(f.shrinkToFit); });
}

void Range::ShrinkToFit(const vba::Variant& value) {
  if (Enter("Range", "ShrinkToFit", Access::Set)) return;
  bool v = BoolArgument(value, "Range", "ShrinkToFit");
  WriteFormat("Range", "ShrinkToFit", [v](CellFormat& f) { f.shrinkToFit = v; });
}

vba::Variant Range::WrapText() const {
  if (Enter("Range", "WrapText", Access::Get)) return {};
  return ReadFormat([](const CellFormat& f) { return vba::Variant(f.wrapText); });
}

void Range::WrapText(const vba::Variant& value) {
  if (Enter("Range", "WrapText", Access::Set)) return;
  bool v = BoolArgument(value, "Range", "WrapText");
  WriteFormat("Range", "WrapText", [v](CellFormat& f) { f.wrapText = v; });
}

vba::Variant Range::Locked() const {
  if (Enter("Range", "Locked", Access::Get)) return {};
  return ReadFormat([](const CellFormat& f) { return vba::Variant(f.locked); });
}

void Range::Locked(const vba::Variant& value) {
  if (Enter("Range", "Locked", Access::Set)) return;
  bool v = BoolArgument(value, "Range", "Locked");
  WriteFormat("Range", "Locked", [v](CellFormat& f) { f.locked = v; });
}

vba::Variant Range::FormulaHidden() const {
  if (Enter("Range", "FormulaHidden", Access::Get)) return {};
  return ReadFormat([](const CellFormat& f) { return vba::Variant(f.formulaHidden); });
}

void Range::FormulaHidden(const vba::Variant& value) {
  if (Enter("Range", "FormulaHidden", Access::Set)) return;
  bool v = BoolArgument(value, "Range", "FormulaHidden");
  WriteFormat("Range", "FormulaHidden", [v](CellFormat& f) { f.formulaHidden = v; });
}

std::shared_ptr<FormatConditions> Range::FormatConditions() const {
  if (Enter("Range", "FormatConditions", Access::Get)) return nullptr;
  return std::make_shared<excel::FormatConditions>(sheet_, areas_);
}

// --- Merged cells.

vba::Variant Range::MergeCells() const {
  if (Enter("Range", "MergeCells", Access::Get)) return {};
  Agreement all;
  for (const auto& a : areas_) {
    int64_t covered = 0;
    for (const auto& m : sheet_->Store().MergedAreas())
      if (auto piece = excel::Intersect(a, m)) covered += piece->Count();
    if (covered != 0 && covered != a.Count()) return vba::Variant::Null();
    if (!all.Add(vba::Variant(covered != 0))) return vba::Variant::Null();
  }
  return all.Value();
}

void Range::MergeCells(const vba::Variant& value) {
  if (Enter("Range", "MergeCells", Access::Set)) return;
  bool merge = BoolArgument(value, "Range", "MergeCells");
  sheet_->CheckWritable("Range", "MergeCells");
  SetMerged(areas_, merge);
}

void Range::Merge(const vba::Variant& Across) {
  if (Enter("Range", "Merge", Access::Call)) return;
  bool across = Across.IsEmpty() ? false : BoolArgument(Across, "Range", "Merge");
  sheet_->CheckWritable("Range", "Merge");
  if (!across) {
    SetMerged(areas_, true);
    return;
  }
  std::vector<Rect> rows;
  for (const auto& a : areas_)
    for (int32_t r = a.top; r <= a.bottom; ++r) rows.push_back(Rect{r, a.left, r, a.right});
  SetMerged(rows, true);
}

void Range::UnMerge() {
  if (Enter("Range", "UnMerge", Access::Call)) return;
  sheet_->CheckWritable("Range", "UnMerge");
  SetMerged(areas_, false);
}

void Range::SetMerged(const std::vector<Rect>& blocks, bool merge) const {
  CellStore& store = sheet_->Store();
  auto& merged = store.MergedAreas();
  auto dropTouching = [&](const Rect& block) {
    merged.erase(std::remove_if(merged.begin(), merged.end(),
                                [&](const Rect& m) { return excel::Intersect(block, m).has_value(); }),
                 merged.end());
  };
  if (!merge) {
    for (const auto& a : blocks) dropTouching(a);
    return;
  }
  // Merged areas inside the range give way to the new ones.
  merged.erase(std::remove_if(merged.begin(), merged.end(),
                              [&](const Rect& m) {
                                return std::any_of(areas_.begin(), areas_.end(), [&](const Rect& a) {
                                  return excel::Intersect(a, m) == std::optional<Rect>(m);
                                });
                              }),
               merged.end());
  for (Rect block : blocks) {
    // A merge takes in every merged area it touches.
    for (bool grew = true; grew;) {
      grew = false;
      for (const auto& m : merged) {
        auto piece = excel::Intersect(block, m);
        if (piece && !(*piece == m)) {
          block = Rect{std::min(block.top, m.top), std::min(block.left, m.left), std::max(block.bottom, m.bottom),
                       std::max(block.right, m.right)};
          grew = true;
        }
      }
    }
    dropTouching(block);
    if (block.Count() == 1) continue;
    merged.push_back(block);
    // Only the top-left value stays.
    const Cell* first = store.CellAt(block.top, block.left);
    Cell keep = first ? *first : Cell{};
    store.ClearCells(block);
    store.SetCell(block.top, block.left, std::move(keep));
  }
}

// --- Rows and columns.

vba::Variant Range::RowHeight() const {
  if (Enter("Range", "RowHeight", Access::Get)) return {};
  Agreement all;
  for (const auto& a : areas_)
    if (!sheet_->Store().Rows().Visit(a.top, a.bottom, [&](int32_t, int32_t, const RowInfo& info) {
          return all.Add(vba::Variant(info.hidden ? 0.0 : PxToRowHeight(sheet_->HeightPx(info))));
        }))
      return vba::Variant::Null();
  return all.Value();
}

void Range::RowHeight(const vba::Variant& value) {
  if (Enter("Range", "RowHeight", Access::Set)) return;
  double h = DoubleArgument(value, "Range", "RowHeight");
  if (!(h >= 0 && h <= kMaxRowHeight)) UnableToSet("Range", "RowHeight");
  sheet_->CheckWritable("Range", "RowHeight");
  const int32_t px = RowHeightToPx(h);
  for (const auto& a : areas_)
    sheet_->Store().Rows().Update(a.top, a.bottom, [px](RowInfo& info) {
      // A zero height hides the row and keeps the height it had.
      if (px == 0) {
        info.hidden = true;
        return;
      }
      info.heightPx = px;
      info.hidden = false;
    });
}

vba::Variant Range::ColumnWidth() const {
  if (Enter("Range", "ColumnWidth", Access::Get)) return {};
  Agreement all;
  for (const auto& a : areas_)
    if (!sheet_->Store().Columns().Visit(a.left, a.right, [&](int32_t, int32_t, const ColumnInfo& info) {
          return all.Add(vba::Variant(info.hidden ? 0.0 : PxToColumnWidth(sheet_->WidthPx(info))));
        }))
      return vba::Variant::Null();
  return all.Value();
}

double Range::Width() const {
  if (Enter("Range", "Width", Access::Get)) return 0;
  int64_t px = 0;
  const Rect& a = areas_.front();
  sheet_->Store().Columns().Visit(a.left, a.right, [&](int32_t first, int32_t last, const ColumnInfo& info) {
    if (!info.hidden) px += int64_t(last - first + 1) * sheet_->WidthPx(info);
    return true;
  });
  return double(px) * 0.75;
}

double Range::Height() const {
  if (Enter("Range", "Height", Access::Get)) return 0;
  int64_t px = 0;
  const Rect& a = areas_.front();
  sheet_->Store().Rows().Visit(a.top, a.bottom, [&](int32_t first, int32_t last, const RowInfo& info) {
    if (!info.hidden) px += int64_t(last - first + 1) * sheet_->HeightPx(info);
    return true;
  });
  return double(px) * 0.75;
}

void Range::ColumnWidth(const vba::Variant& value) {
  if (Enter("Range", "ColumnWidth", Access::Set)) return;
  double w = DoubleArgument(value, "Range", "ColumnWidth");
  if (!(w >= 0 && w <= kMaxColumnWidth)) UnableToSet("Range", "ColumnWidth");
  sheet_->CheckWritable("Range", "ColumnWidth");
  const int32_t px = ColumnWidthToPx(w);
  for (const auto& a : areas_)
    sheet_->Store().Columns().Update(a.left, a.right, [px](ColumnInfo& info) {
      if (px == 0) {
        info.hidden = true;
        return;
      }
      info.widthPx = px;
      info.hidden = false;
    });
}

namespace {

enum class Lines { Rows, Columns, Neither };

// Whether every area is whole rows (checked first: the whole sheet counts
// as rows) or every area whole columns.
Lines WholeLines(const std::vector<Rect>& areas) {
  if (std::all_of(areas.begin(), areas.end(), [](const Rect& a) { return a.IsWholeRows(); })) return Lines::Rows;
  if (std::all_of(areas.begin(), areas.end(), [](const Rect& a) { return a.IsWholeColumns(); }))
    return Lines::Columns;
  return Lines::Neither;
}

}  // namespace

vba::Variant Range::Hidden() const {
  if (Enter("Range", "Hidden", Access::Get)) return {};
  Lines lines = WholeLines(areas_);
  if (lines == Lines::Neither) UnableToGet("Range", "Hidden");
  Agreement all;
  for (const auto& a : areas_) {
    bool same = lines == Lines::Rows
                    ? sheet_->Store().Rows().Visit(a.top, a.bottom,
                                                   [&](int32_t, int32_t, const RowInfo& info) {
                                                     return all.Add(vba::Variant(info.hidden));
                                                   })
                    : sheet_->Store().Columns().Visit(a.left, a.right,
                                                      [&](int32_t, int32_t, const ColumnInfo& info) {
                                                        return all.Add(vba::Variant(info.hidden));
                                                      });
    if (!same) return vba::Variant::Null();
  }
  return all.Value();
}

void Range::Hidden(const vba::Variant& value) {
  if (Enter("Range", "Hidden", Access::Set)) return;
  bool hide = BoolArgument(value, "Range", "Hidden");
  Lines lines = WholeLines(areas_);
  if (lines == Lines::Neither) UnableToSet("Range", "Hidden");
  sheet_->CheckWritable("Range", "Hidden");
  for (const auto& a : areas_) {
    if (lines == Lines::Rows)
      sheet_->Store().Rows().Update(a.top, a.bottom, [hide](RowInfo& info) { info.hidden = hide; });
    else
      sheet_->Store().Columns().Update(a.left, a.right, [hide](ColumnInfo& info) { info.hidden = hide; });
  }
}

}  // namespace excel
