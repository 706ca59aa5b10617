// Range members for what cells hold: values, formulas, End, and copying and
// pasting through the clipboard.

#include <algorithm>
#include <map>
#include <new>
#include <optional>

#include "platform/excel/Application.h"
#include "platform/excel/FormulaText.h"
#include "platform/excel/Hyperlinks.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/detail/CalcEngine.h"
#include "platform/excel/detail/CellFormat.h"
#include "platform/excel/detail/CellStore.h"
#include "platform/excel/detail/Entry.h"
#include "platform/excel/detail/NumberFormat.h"
#include "platform/excel/detail/Refusals.h"
#include "platform/vba/ErrorValues.h"
#include "platform/vba/Faults.h"

namespace excel {

using vba::faults::Access;
using vba::faults::Enter;

namespace {

// One write to a cell: what the cell becomes and the format the entry
// brings with it.
struct Written {
  Cell cell;
  std::string numberFormat;
  bool date = false;
};

// A formula text checked in its style and kept in A1 form for (row, column).
std::string FormulaAt(const std::string& text, formula::Style style, int32_t row, int32_t column,
                      const char* member) {
  if (!formula::IsValidFormula(text, style)) UnableToSet("Range", member);
  std::optional<std::string> a1 = style == formula::Style::R1C1 ? formula::ToA1(text, row, column) : text;
  if (!a1) UnableToSet("Range", member);
  auto normal = formula::Normalize(*a1);
  if (!normal) UnableToSet("Range", member);
  return std::move(*normal);
}

Written WrittenFor(const vba::Variant& v, formula::Style style, int32_t row, int32_t column, const char* member) {
  Written w;
  switch (v.Type()) {
    case vba::VarType::Empty:
    case vba::VarType::Null:
      return w;
    case vba::VarType::Integer:
    case vba::VarType::Long:
    case vba::VarType::Double:
      w.cell.value = v.AsDouble();
      return w;
    case vba::VarType::Boolean:
    case vba::VarType::Error:
      w.cell.value = v;
      return w;
    case vba::VarType::Date:
      w.cell.value = v;
      w.numberFormat = "m/d/yyyy";
      w.date = true;
      return w;
    case vba::VarType::String: {
      Entry e = ReadEntry(v.AsString());
      switch (e.kind) {
        case Entry::Kind::Empty:
          return w;
        case Entry::Kind::Constant:
          w.cell.value = std::move(e.value);
          w.cell.apostrophe = e.apostrophe;
          w.numberFormat = std::move(e.numberFormat);
          w.date = e.date;
          return w;
        case Entry::Kind::Formula:
          w.cell.formula = FormulaAt(e.formula, style, row, column, member);
          w.cell.value = 0.0;
          return w;
      }
      return w;
    }
    default:
      ApplicationDefined();
  }
}

// A date goes into cells that show no date; the formats numbers are typed in
// go into General cells only.
void BringFormat(CellStore& store, const Rect& area, const Written& w) {
  if (w.numberFormat.empty()) return;
  store.EditFormats(area, [&](CellFormat& f) {
    if (w.date ? !IsDateNumberFormat(f.numberFormat) : f.numberFormat == "General") f.numberFormat = w.numberFormat;
  });
}

// What the formula bar shows for a constant.
std::string ConstantText(const vba::Variant& v) {
  if (v.IsEmpty()) return {};
  if (v.IsString()) return v.AsString();
  if (v.IsBoolean()) return v.AsBool() ? "TRUE" : "FALSE";
  if (v.IsError()) {
    const std::string_view text = vba::ErrorValueText(v.AsError().code);
    if (!text.empty()) return std::string(text);
  }
  return vba::CStr(v);
}

std::string FormulaText(const Cell* cell) {
  if (!cell) return {};
  return cell->HasFormula() ? std::string(cell->formula) : ConstantText(cell->value);
}

std::string FormulaR1C1Text(const Cell* cell, int32_t row, int32_t column) {
  if (!cell || !cell->HasFormula()) return FormulaText(cell);
  auto r1c1 = formula::ToR1C1(cell->formula, row, column);
  return r1c1 ? std::move(*r1c1) : std::string(cell->formula);
}

// Excel's answer to a block too large for memory. The error is raised before
// anything is stored, and raising it takes no memory of its own beyond the
// exception (its texts fit inside std::string).
[[noreturn]] void OutOfMemory() { vba::Raise(vba::err::OutOfMemory, {}, "Range"); }

// Refuses a write that would fill every cell of the blocks (overlaps once)
// when the sheet would then hold more than the store's limit.
void CheckRoom(const CellStore& store, const std::vector<Rect>& blocks) {
  const int64_t filled = static_cast<int64_t>(store.FilledCount());
  int64_t most = 0;
  for (const Rect& b : blocks) most += b.Count();
  if (filled + most <= CellStore::kMaxFilledCells) return;
  // Near the limit the exact count: the blocks made disjoint, what they hold now replaced.
  int64_t after = filled;
  for (size_t i = 0; i < blocks.size(); ++i) {
    std::vector<Rect> pieces{blocks[i]};
    for (size_t j = 0; j < i && !pieces.empty(); ++j) {
      std::vector<Rect> rest;
      for (const Rect& p : pieces)
        for (const Rect& q : Subtract(p, blocks[j])) rest.push_back(q);
      pieces = std::move(rest);
    }
    for (const Rect& p : pieces) after += p.Count() - store.FilledIn(p);
  }
  if (after > CellStore::kMaxFilledCells) OutOfMemory();
}

// Memory that runs out all the same (the machine's, below the limit) fails
// the write as Excel's error 7 does; what was written by then stays.
template <class F>
void OrOutOfMemory(F&& write) {
  try {
    write();
  } catch (const std::bad_alloc&) {
    OutOfMemory();
  }
}

// A read that makes one value per cell of a block larger than a sheet may
// hold is refused before the array is made.
void CheckReadable(const Rect& block) {
  if (block.Count() > CellStore::kMaxFilledCells) OutOfMemory();
}

}  // namespace

// --- Reading.

namespace {

// A number in a cell that shows a date reads as the date.
vba::Variant ValueOf(const CellStore& store, int32_t row, int32_t column, const Cell& cell) {
  if (cell.value.Type() == vba::VarType::Double && store.ShowsDate(row, column))
    return vba::Variant(vba::Date{cell.value.AsDouble()});
  return cell.value;
}

}  // namespace

vba::Variant Range::Value() const {
  if (Enter("Range", "Value", Access::Get)) return {};
  const Rect a = First();
  const CellStore& store = sheet_->CalculatedCells();
  if (a.Count() == 1) {
    const Cell* cell = store.CellAt(a.top, a.left);
    return cell ? ValueOf(store, a.top, a.left, *cell) : vba::Variant();
  }
  CheckReadable(a);
  vba::Array values(1, a.Rows(), 1, a.Columns());
  store.VisitCells(a, [&](int32_t row, int32_t column, const Cell& cell) {
    values(row - a.top + 1, column - a.left + 1) = ValueOf(store, row, column, cell);
  });
  return vba::Variant(std::move(values));
}

namespace {

// One cell's text, or an array of the first area's texts ("" for empty
// cells).
template <class Read>
vba::Variant Texts(const CellStore& store, const Rect& a, Read&& read) {
  if (a.Count() == 1) return vba::Variant(read(store.CellAt(a.top, a.left), a.top, a.left));
  CheckReadable(a);
  vba::Array texts(1, a.Rows(), 1, a.Columns());
  for (int32_t i = 1; i <= a.Rows(); ++i)
    for (int32_t j = 1; j <= a.Columns(); ++j) texts(i, j) = std::string();
  store.VisitCells(a, [&](int32_t row, int32_t column, const Cell& cell) {
    texts(row - a.top + 1, column - a.left + 1) = read(&cell, row, column);
  });
  return vba::Variant(std::move(texts));
}

}  // namespace

vba::Variant Range::Formula() const {
  if (Enter("Range", "Formula", Access::Get)) return {};
  return Texts(sheet_->Store(), First(), [](const Cell* cell, int32_t, int32_t) { return FormulaText(cell); });
}

vba::Variant Range::FormulaR1C1() const {
  if (Enter("Range", "FormulaR1C1", Access::Get)) return {};
  return Texts(sheet_->Store(), First(), FormulaR1C1Text);
}

vba::Variant Range::HasFormula() const {
  if (Enter("Range", "HasFormula", Access::Get)) return {};
  int64_t formulas = 0, cells = 0;
  for (const auto& a : areas_) {
    cells += a.Count();
    sheet_->Store().VisitCells(a, [&](int32_t, int32_t, const Cell& cell) { formulas += cell.HasFormula(); });
  }
  if (formulas == 0) return vba::Variant(false);
  if (formulas == cells) return vba::Variant(true);
  return vba::Variant::Null();
}

std::string Range::PrefixCharacter() const {
  if (Enter("Range", "PrefixCharacter", Access::Get)) return {};
  const Cell* cell = sheet_->Store().CellAt(First().top, First().left);
  return cell && cell->apostrophe ? "'" : "";
}

// --- Writing.

namespace {

// A scalar that empties the cells it is written to.
bool IsEmptying(const vba::Variant& v) {
  if (v.IsEmpty() || v.IsNull()) return true;
  return v.IsString() && ReadEntry(v.AsString()).kind == Entry::Kind::Empty;
}

struct Writer {
  Worksheet& sheet;
  const std::vector<Rect>& areas;
  formula::Style style;
  const char* member;

  void Scalar(const vba::Variant& value) const {
    CellStore& store = sheet.Store();
    const Rect first = areas.front();
    Written w = WrittenFor(value, style, first.top, first.left, member);
    if (!w.cell.HasFormula()) {
      for (const auto& a : areas) {
        if (w.cell.value.IsEmpty()) {
          store.ClearCells(a);
          continue;
        }
        BringFormat(store, a, w);
        for (int32_t r = a.top; r <= a.bottom; ++r)
          for (int32_t c = a.left; c <= a.right; ++c) store.SetCell(r, c, w.cell);
      }
      return;
    }
    if (style == formula::Style::R1C1) {
      // The same R1C1 text in every cell: refused before any write when a
      // reference leaves the sheet from one of them (a corner shows it).
      const std::string text = value.AsString();
      for (const auto& a : areas)
        for (auto [r, c] : {std::pair{a.top, a.left}, std::pair{a.top, a.right}, std::pair{a.bottom, a.left},
                             std::pair{a.bottom, a.right}})
          if (!formula::ToA1(text, r, c)) UnableToSet("Range", member);
      for (const auto& a : areas)
        for (int32_t r = a.top; r <= a.bottom; ++r)
          for (int32_t c = a.left; c <= a.right; ++c) {
            Cell cell;
            cell.formula = FormulaAt(text, style, r, c, member);
            cell.value = 0.0;
            store.SetCell(r, c, std::move(cell));
          }
      return;
    }
    // An A1 formula belongs to the first cell and moves to the others as a
    // fill moves it.
    for (const auto& a : areas)
      for (int32_t r = a.top; r <= a.bottom; ++r)
        for (int32_t c = a.left; c <= a.right; ++c) {
          Cell cell = w.cell;
          if (r != first.top || c != first.left) {
            auto moved = formula::MoveFormula(w.cell.formula, r - first.top, c - first.left);
            cell.formula = moved ? std::move(*moved) : "=#REF!";
          }
          store.SetCell(r, c, std::move(cell));
        }
  }

  void Items(const vba::Array& array) const {
    CellStore& store = sheet.Store();
    const bool twoD = array.Dimensions() == 2;
    const int32_t rows = twoD ? array.UBound(1) - array.LBound(1) + 1 : 1;
    const int32_t columns = twoD ? array.UBound(2) - array.LBound(2) + 1 : array.UBound(1) - array.LBound(1) + 1;
    struct Target {
      int32_t row, column;
      Written w;
    };
    // Every item is read before the first write, so a refusal changes nothing.
    std::vector<Target> targets;
    for (const auto& a : areas)
      for (int32_t r = a.top; r <= a.bottom; ++r)
        for (int32_t c = a.left; c <= a.right; ++c) {
          int32_t i = r - a.top, j = c - a.left;
          // A one-dimensional array is a row and fills every row alike.
          if (!twoD) i = 0;
          Target t{r, c, {}};
          if (i >= rows || j >= columns) {
            t.w.cell.value = vba::ErrorValue{vba::xlErr::NA};
          } else {
            const vba::Variant& item =
                twoD ? array(array.LBound(1) + i, array.LBound(2) + j) : array(array.LBound(1) + j);
            t.w = WrittenFor(item, style, r, c, member);
          }
          targets.push_back(std::move(t));
        }
    for (auto& t : targets) {
      BringFormat(store, Rect{t.row, t.column, t.row, t.column}, t.w);
      store.SetCell(t.row, t.column, std::move(t.w.cell));
    }
  }

  void Write(const vba::Variant& value) const {
    sheet.CheckWritable("Range", member);
    // Emptying cells needs no room; anything else may fill every cell.
    if (!IsEmptying(value)) CheckRoom(sheet.Store(), areas);
    OrOutOfMemory([&] {
      if (value.IsArray())
        Items(value.AsArray());
      else
        Scalar(value);
    });
    if (auto app = sheet.App()) app->Calc().CalculateEntered(sheet, areas);
  }
};

}  // namespace

void Range::Value(const vba::Variant& value) {
  if (Enter("Range", "Value", Access::Set)) return;
  Writer{*sheet_, areas_, formula::Style::A1, "Value"}.Write(value);
}

void Range::Formula(const vba::Variant& value) {
  if (Enter("Range", "Formula", Access::Set)) return;
  Writer{*sheet_, areas_, formula::Style::A1, "Formula"}.Write(value);
}

void Range::FormulaR1C1(const vba::Variant& value) {
  if (Enter("Range", "FormulaR1C1", Access::Set)) return;
  Writer{*sheet_, areas_, formula::Style::R1C1, "FormulaR1C1"}.Write(value);
}

void Range::ClearContents() {
  if (Enter("Range", "ClearContents", Access::Call)) return;
  sheet_->CheckWritable("Range", "ClearContents");
  for (const auto& a : areas_) sheet_->Store().ClearCells(a);
}

void Range::Clear() {
  if (Enter("Range", "Clear", Access::Call)) return;
  sheet_->CheckWritable("Range", "Clear");
  for (const auto& a : areas_) {
    sheet_->Store().ClearCells(a);
    sheet_->Store().ResetFormats(a);
    sheet_->Store().RemoveConditions(a);
  }
}

void Range::SetFormulaResult(const vba::Variant& result) const {
  CellStore& store = sheet_->Store();
  auto app = sheet_->App();
  for (const auto& a : areas_) {
    std::vector<std::pair<int32_t, int32_t>> formulas;
    store.VisitCells(a, [&](int32_t r, int32_t c, const Cell& cell) {
      if (cell.HasFormula()) formulas.emplace_back(r, c);
    });
    for (auto [r, c] : formulas) {
      if (app) app->Calc().SetResult(*sheet_, r, c, result);
      else store.SetResult(r, c, result);
    }
  }
}

std::shared_ptr<Hyperlinks> Range::Hyperlinks() const {
  if (Enter("Range", "Hyperlinks", Access::Get)) return nullptr;
  return std::make_shared<excel::Hyperlinks>(sheet_, areas_);
}

// --- SpecialCells.

namespace {

int32_t ValueKind(const vba::Variant& v) {
  if (v.IsString()) return xlTextValues;
  if (v.IsBoolean()) return xlLogical;
  if (v.IsError()) return xlErrors;
  return xlNumbers;  // numbers and dates
}

// Rows of cells merged into blocks: a run of columns in one row grows down
// while the next rows have the same run.
class BlockBuilder {
 public:
  void Add(int32_t row, int32_t column) {
    if (row == row_ && column == right_ + 1) {
      ++right_;
      return;
    }
    Flush();
    row_ = row;
    left_ = right_ = column;
  }
  std::vector<Rect> Finish() {
    Flush();
    for (auto& [span, rect] : open_) done_.push_back(rect);
    std::sort(done_.begin(), done_.end(), [](const Rect& a, const Rect& b) {
      return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    return std::move(done_);
  }

 private:
  void Flush() {
    if (row_ == 0) return;
    // At a new row, runs that did not go on in the one before are finished.
    if (row_ != sweptRow_) {
      for (auto it = open_.begin(); it != open_.end();) {
        if (it->second.bottom < row_ - 1) {
          done_.push_back(it->second);
          it = open_.erase(it);
        } else {
          ++it;
        }
      }
      sweptRow_ = row_;
    }
    auto key = std::pair{left_, right_};
    auto found = open_.find(key);
    if (found != open_.end() && found->second.bottom == row_ - 1) {
      found->second.bottom = row_;
    } else {
      if (found != open_.end()) done_.push_back(found->second);
      open_[key] = Rect{row_, left_, row_, right_};
    }
    row_ = 0;
  }

  int32_t row_ = 0, left_ = 0, right_ = 0, sweptRow_ = 0;
  std::map<std::pair<int32_t, int32_t>, Rect> open_;
  std::vector<Rect> done_;
};

}  // namespace

std::shared_ptr<Range> Range::SpecialCells(int32_t Type, const vba::Variant& Value) const {
  if (Enter("Range", "SpecialCells", Access::Call)) return nullptr;
  const CellStore& store = sheet_->CalculatedCells();
  const Rect used = store.UsedBlock().value_or(Rect{});
  auto none = [] { vba::Raise(vba::err::ApplicationDefined, "No cells were found.", "Range"); };
  if (Type == xlCellTypeLastCell) return Make({Rect{used.bottom, used.right, used.bottom, used.right}});
  if (Type != xlCellTypeConstants && Type != xlCellTypeFormulas) UnableToGet("Range", "SpecialCells");
  int32_t kinds = xlNumbers | xlTextValues | xlLogical | xlErrors;
  if (!Value.IsEmpty()) {
    kinds = LongArgument(Value, "Range", "SpecialCells");
    if (kinds <= 0 || (kinds & ~(xlNumbers | xlTextValues | xlLogical | xlErrors)) != 0)
      UnableToGet("Range", "SpecialCells");
  }
  std::vector<Rect> scope = areas_;
  if (areas_.size() == 1 && areas_.front().Count() == 1) scope = {used};
  const bool formulas = Type == xlCellTypeFormulas;
  std::vector<Rect> found;
  for (const Rect& a : scope) {
    BlockBuilder blocks;
    store.VisitCells(a, [&](int32_t r, int32_t c, const Cell& cell) {
      if (cell.HasFormula() == formulas && (ValueKind(cell.value) & kinds) != 0) blocks.Add(r, c);
    });
    for (const Rect& b : blocks.Finish()) found.push_back(b);
  }
  if (found.empty()) none();
  return Make(std::move(found));
}

// --- End.

std::shared_ptr<Range> Range::End(int32_t Direction) const {
  if (Enter("Range", "End", Access::Get)) return nullptr;
  int dr = 0, dc = 0;
  switch (Direction) {
    case xlToRight: dc = 1; break;
    case xlToLeft: dc = -1; break;
    case xlDown: dr = 1; break;
    case xlUp: dr = -1; break;
    default: UnableToGet("Range", "End");
  }
  const CellStore& store = sheet_->Store();
  int32_t row = First().top, column = First().left;
  auto onSheet = [](int32_t r, int32_t c) { return r >= 1 && r <= kMaxRows && c >= 1 && c <= kMaxColumns; };
  auto filled = [&](int32_t r, int32_t c) { return store.CellAt(r, c) != nullptr; };
  auto cell = [&](int32_t r, int32_t c) { return Make({Rect{r, c, r, c}}); };
  if (!onSheet(row + dr, column + dc)) return cell(row, column);
  if (filled(row, column) && filled(row + dr, column + dc)) {
    while (onSheet(row + dr, column + dc) && filled(row + dr, column + dc)) row += dr, column += dc;
    return cell(row, column);
  }
  if (dc != 0) {
    auto next = store.NextFilledInRow(row, column, dc);
    return cell(row, next ? *next : (dc > 0 ? kMaxColumns : 1));
  }
  auto next = store.NextFilledInColumn(row, column, dr);
  return cell(next ? *next : (dr > 0 ? kMaxRows : 1), column);
}

// --- The clipboard.

namespace {

bool IsPasteType(int32_t t) {
  return t == xlPasteAll || t == xlPasteFormulas || t == xlPasteFormulasAndNumberFormats || t == xlPasteValues ||
         t == xlPasteFormats;
}

// Pastes the source block over the target as Excel does (see PasteSpecial).
void PasteBlock(const Worksheet& from, const Rect& source, Worksheet& to, const Rect& target, int32_t type,
                bool skipBlanks) {
  const CellStore& src = from.CalculatedCells();
  CellStore& dst = to.Store();
  int32_t tilesDown = 1, tilesRight = 1;
  if (target.Rows() % source.Rows() == 0 && target.Columns() % source.Columns() == 0) {
    tilesDown = target.Rows() / source.Rows();
    tilesRight = target.Columns() / source.Columns();
  }
  if (int64_t(target.top) + int64_t(tilesDown) * source.Rows() - 1 > kMaxRows ||
      int64_t(target.left) + int64_t(tilesRight) * source.Columns() - 1 > kMaxColumns)
    MethodFailed("Range", "PasteSpecial");

  const Rect tiled{target.top, target.left, target.top + tilesDown * source.Rows() - 1,
                   target.left + tilesRight * source.Columns() - 1};
  if (type != xlPasteFormats) {
    const int64_t pasted = src.FilledIn(source) * tilesDown * tilesRight;
    const int64_t replaced = skipBlanks ? 0 : dst.FilledIn(tiled);
    if (static_cast<int64_t>(dst.FilledCount()) - replaced + pasted > CellStore::kMaxFilledCells) OutOfMemory();
  }

  // What the source holds, taken first: source and target may overlap.
  struct Filled {
    int32_t dr, dc;
    Cell cell;
  };
  std::vector<Filled> cells;
  src.VisitCells(source, [&](int32_t r, int32_t c, const Cell& cell) {
    cells.push_back({r - source.top, c - source.left, cell});
  });
  std::vector<std::pair<Rect, uint32_t>> formats, horizontal, vertical;
  auto pieces = [](const Grid& grid, const Rect& area, auto& out) {
    grid.Visit(area, [&](const Rect& piece, uint32_t id) {
      out.emplace_back(piece, id);
      return true;
    });
  };
  const bool allFormats = type == xlPasteAll || type == xlPasteFormats;
  const bool numberFormats = type == xlPasteFormulasAndNumberFormats;
  const bool contents = type != xlPasteFormats;
  if (allFormats || numberFormats) pieces(src.FormatGrid(), source, formats);
  if (allFormats) {
    pieces(src.EdgeGrid(CellStore::Edges::Horizontal), Rect{source.top, source.left, source.bottom + 1, source.right},
           horizontal);
    pieces(src.EdgeGrid(CellStore::Edges::Vertical), Rect{source.top, source.left, source.bottom, source.right + 1},
           vertical);
  }
  auto book = to.Book();
  for (const auto& [piece, id] : formats)
    if (book) book->RegisterNumberFormat(dst.FormatOf(id).numberFormat);
  // Pasted on whole rows or columns the formats are theirs; on cells, every
  // format but the default one becomes the cells' own.
  const bool ofLines = tiled.IsWholeRows() || tiled.IsWholeColumns();
  for (auto& [piece, id] : formats)
    id = ofLines ? CellStore::FormatId(id) : id == 0 ? 0 : id | CellStore::kOwnFormat;

  // The tiles do not overlap, so that what is the same in every tile is
  // written once over all of them: the clearing, and a source of one format
  // or of one kind of line throughout. Pieces that differ go tile by tile,
  // and a grid of that many pieces is no cheaper than as many cells.
  auto differing = [](const auto& pieces) { return pieces.size() > 1 ? int64_t(pieces.size()) : 0; };
  if (int64_t(tilesDown) * tilesRight * (differing(formats) + differing(horizontal) + differing(vertical)) >
      CellStore::kMaxFilledCells)
    OutOfMemory();
  if (contents && !skipBlanks) dst.ClearCells(tiled);
  if (formats.size() == 1) {
    const uint32_t id = formats.front().second;
    if (allFormats) {
      dst.FormatGrid().Assign(tiled, id);
    } else {
      const std::string code = dst.FormatOf(id).numberFormat;
      dst.EditFormats(tiled, [&](CellFormat& f) { f.numberFormat = code; });
    }
    formats.clear();
  }
  if (horizontal.size() == 1) {
    dst.EdgeGrid(CellStore::Edges::Horizontal)
        .Assign(Rect{tiled.top, tiled.left, tiled.bottom + 1, tiled.right}, horizontal.front().second);
    horizontal.clear();
  }
  if (vertical.size() == 1) {
    dst.EdgeGrid(CellStore::Edges::Vertical)
        .Assign(Rect{tiled.top, tiled.left, tiled.bottom, tiled.right + 1}, vertical.front().second);
    vertical.clear();
  }
  if (cells.empty() && formats.empty() && horizontal.empty() && vertical.empty()) return;

  for (int32_t ti = 0; ti < tilesDown; ++ti)
    for (int32_t tj = 0; tj < tilesRight; ++tj) {
      const int32_t top = target.top + ti * source.Rows(), left = target.left + tj * source.Columns();
      const int32_t dr = top - source.top, dc = left - source.left;
      auto shifted = [&](const Rect& r) { return Rect{r.top + dr, r.left + dc, r.bottom + dr, r.right + dc}; };
      if (contents) {
        for (const auto& f : cells) {
          Cell cell = f.cell;
          if (cell.HasFormula()) {
            if (type == xlPasteValues) {
              cell.formula.clear();
            } else {
              auto moved = formula::MoveFormula(cell.formula, dr, dc);
              cell.formula = moved ? std::move(*moved) : "=#REF!";
            }
          }
          dst.SetCell(top + f.dr, left + f.dc, std::move(cell));
        }
      }
      for (const auto& [piece, id] : formats) {
        if (allFormats) {
          dst.FormatGrid().Assign(shifted(piece), id);
        } else {
          const std::string code = dst.FormatOf(id).numberFormat;
          dst.EditFormats(shifted(piece), [&](CellFormat& f) { f.numberFormat = code; });
        }
      }
      for (const auto& [piece, id] : horizontal) dst.EdgeGrid(CellStore::Edges::Horizontal).Assign(shifted(piece), id);
      for (const auto& [piece, id] : vertical) dst.EdgeGrid(CellStore::Edges::Vertical).Assign(shifted(piece), id);
    }
}

}  // namespace

void Range::Copy(const std::shared_ptr<Range>& Destination) const {
  if (Enter("Range", "Copy", Access::Call)) return;
  if (areas_.size() > 1) MethodFailed("Range", "Copy");
  if (Destination) {
    if (Destination->areas_.size() > 1) MethodFailed("Range", "Copy");
    Destination->sheet_->CheckWritable("Range", "Copy");
    OrOutOfMemory(
        [&] { PasteBlock(*sheet_, First(), *Destination->sheet_, Destination->First(), xlPasteAll, false); });
    return;
  }
  auto app = sheet_->App();
  if (!app) MethodFailed("Range", "Copy");
  app->SetClipboard(Application::Clipboard{Application::Clipboard::Kind::Cells, sheet_, First()});
}

void Range::PasteSpecial(int32_t Paste, int32_t Operation, bool SkipBlanks, bool Transpose) const {
  if (Enter("Range", "PasteSpecial", Access::Call)) return;
  auto app = sheet_->App();
  if (!app || !IsPasteType(Paste) || Operation != xlPasteSpecialOperationNone || Transpose || areas_.size() > 1)
    MethodFailed("Range", "PasteSpecial");
  const auto& clip = app->ClipboardContent();
  auto source = clip.sheet.lock();
  if (clip.kind != Application::Clipboard::Kind::Cells || !source) MethodFailed("Range", "PasteSpecial");
  sheet_->CheckWritable("Range", "PasteSpecial");
  OrOutOfMemory([&] { PasteBlock(*source, clip.area, *sheet_, First(), Paste, SkipBlanks); });
}

void Range::CopyPicture(int32_t Appearance, int32_t Format) const {
  if (Enter("Range", "CopyPicture", Access::Call)) return;
  auto app = sheet_->App();
  if (!app || (Appearance != xlScreen && Appearance != xlPrinter) || (Format != xlPicture && Format != xlBitmap))
    MethodFailed("Range", "CopyPicture");
  app->SetClipboard(Application::Clipboard{Application::Clipboard::Kind::Picture, sheet_, First()});
}

}  // namespace excel
