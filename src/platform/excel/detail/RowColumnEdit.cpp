#include "platform/excel/detail/RowColumnEdit.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/excel/Application.h"
#include "platform/excel/detail/CalcEngine.h"
#include "platform/excel/detail/CellStore.h"
#include "platform/excel/DefinedNames.h"
#include "platform/excel/FormulaText.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/shell/Beside.h"
#include "platform/vba/Error.h"

namespace excel {

namespace {

// One edit along one axis: positions [first, first + count - 1] inserted or
// deleted.
struct Edit {
  bool rows;
  bool insert;
  int32_t first;
  int32_t count;

  int32_t Last() const { return first + count - 1; }
};

// --- Grids: positions along the axis are rows (rows) or columns.

struct Piece {
  Rect rect;
  uint32_t id;
};

int32_t Extent(const Grid& g, bool rows) { return rows ? g.Rows() : g.Columns(); }

Rect Band(const Grid& g, bool rows, int32_t lo, int32_t hi) {
  return rows ? Rect{lo, 1, hi, g.Columns()} : Rect{1, lo, g.Rows(), hi};
}

Rect Stretch(Rect r, bool rows, int32_t lo, int32_t hi) {
  if (rows) r.top = lo, r.bottom = hi;
  else r.left = lo, r.right = hi;
  return r;
}

std::vector<Piece> Pieces(const Grid& g, const Rect& area) {
  std::vector<Piece> pieces;
  g.Visit(area, [&](const Rect& r, uint32_t id) {
    pieces.push_back({r, id});
    return true;
  });
  return pieces;
}

// Moves the positions [lo, hi] by `by`; what they held before is left to the
// caller to fill.
void MoveBand(Grid& g, bool rows, int32_t lo, int32_t hi, int32_t by) {
  if (lo > hi) return;
  for (const Piece& p : Pieces(g, Band(g, rows, lo, hi)))
    g.Assign(rows ? Rect{p.rect.top + by, p.rect.left, p.rect.bottom + by, p.rect.right}
                  : Rect{p.rect.top, p.rect.left + by, p.rect.bottom, p.rect.right + by},
             p.id);
}

// Fills [lo, hi] with copies of position source, or with the default record
// (id 0) when source is 0.
void FillBand(Grid& g, bool rows, int32_t lo, int32_t hi, int32_t source) {
  if (lo > hi) return;
  if (source < 1) {
    g.Assign(Band(g, rows, lo, hi), 0);
    return;
  }
  for (const Piece& p : Pieces(g, Band(g, rows, source, source))) g.Assign(Stretch(p.rect, rows, lo, hi), p.id);
}

// A grid of cells (formats, or the lines across the axis): inserted
// positions copy the one before them.
void EditCellGrid(Grid& g, const Edit& e) {
  const int32_t size = Extent(g, e.rows);
  if (e.insert) {
    MoveBand(g, e.rows, e.first, size - e.count, e.count);
    FillBand(g, e.rows, e.first, e.Last(), e.first - 1);
  } else {
    MoveBand(g, e.rows, e.Last() + 1, size, -e.count);
    FillBand(g, e.rows, size - e.count + 1, size, 0);
  }
}

// A grid of the lines along the axis (position p: the line before row or
// column p). An inserted block keeps the line before it and has none inside;
// a deleted block's lines go, and the line after it takes their place.
void EditLineGrid(Grid& g, const Edit& e) {
  const int32_t size = Extent(g, e.rows);
  if (e.insert) {
    MoveBand(g, e.rows, e.first, size - e.count, e.count);
    FillBand(g, e.rows, e.first + 1, e.Last(), 0);
  } else {
    MoveBand(g, e.rows, e.Last() + 1, size, -e.count);
    FillBand(g, e.rows, size - e.count + 1, size, 0);
  }
}

// --- Row and column information.

template <class Info>
void EditInfo(RunMap<Info>& map, const Edit& e) {
  const int32_t size = map.Size();
  auto move = [&](int32_t lo, int32_t hi, int32_t by) {
    std::vector<std::tuple<int32_t, int32_t, Info>> runs;
    map.Visit(lo, hi, [&](int32_t a, int32_t b, const Info& v) {
      runs.emplace_back(a, b, v);
      return true;
    });
    for (const auto& [a, b, v] : runs) map.Assign(a + by, b + by, v);
  };
  if (e.insert) {
    Info before = e.first > 1 ? map.At(e.first - 1) : Info{};
    move(e.first, size - e.count, e.count);
    before.hidden = false;
    map.Assign(e.first, e.Last(), before);
  } else {
    move(e.Last() + 1, size, -e.count);
    map.Assign(size - e.count + 1, size, Info{});
  }
}

// --- Blocks kept as rectangles.

// The block after the edit: later blocks move, a block spanning an insertion
// grows (cut at the sheet's edge), a partly deleted one shrinks; nothing when
// it is wholly deleted.
std::optional<Rect> AdjustRect(Rect r, const Edit& e) {
  int32_t& lo = e.rows ? r.top : r.left;
  int32_t& hi = e.rows ? r.bottom : r.right;
  const int32_t max = e.rows ? kMaxRows : kMaxColumns;
  if (e.insert) {
    if (hi < e.first) return r;
    if (lo >= e.first) lo += e.count;
    hi = std::min(max, hi + e.count);
    if (lo > max) return std::nullopt;
    return r;
  }
  if (hi < e.first) return r;
  if (lo > e.Last()) {
    lo -= e.count, hi -= e.count;
    return r;
  }
  const int32_t newLo = std::min(lo, e.first);
  const int32_t newHi = hi > e.Last() ? hi - e.count : e.first - 1;
  if (newHi < newLo) return std::nullopt;
  lo = newLo, hi = newHi;
  return r;
}

void EditBlocks(CellStore& store, const Edit& e) {
  std::vector<Rect> merged;
  for (const Rect& m : store.MergedAreas())
    if (auto r = AdjustRect(m, e); r && r->Count() > 1) merged.push_back(*r);
  store.MergedAreas() = std::move(merged);

  auto& conditions = store.Conditions();
  for (auto& c : conditions) {
    std::vector<Rect> areas;
    for (const Rect& a : c->areas)
      if (auto r = AdjustRect(a, e)) areas.push_back(*r);
    c->areas = std::move(areas);
  }
  std::erase_if(conditions, [](const auto& c) { return c->areas.empty(); });

  auto& links = store.Hyperlinks();
  std::erase_if(links, [&](auto& link) {
    auto r = AdjustRect(link->anchor, e);
    if (r) link->anchor = *r;
    return !r;
  });
}

// --- Cells and references.

void MoveCells(CellStore& store, const Edit& e) {
  if (e.insert) {
    store.MoveLines(e.rows, e.first, e.count);
    return;
  }
  store.ClearCells(e.rows ? Rect{e.first, 1, e.Last(), kMaxColumns} : Rect{1, e.first, kMaxRows, e.Last()});
  if (e.Last() < (e.rows ? kMaxRows : kMaxColumns)) store.MoveLines(e.rows, e.Last() + 1, -e.count);
}

std::vector<std::shared_ptr<Workbook>> OpenBooksOf(const Worksheet& sheet) {
  auto book = sheet.Book();
  if (!book) return {};
  auto app = book->App();
  if (!app || !app->OpenBooks()) return {book};
  return app->OpenBooks()->List();
}

// The formula cells the edit may change, where they are after it, in the
// order the calculation gave them; a deleted one has no sheet.
using Places = std::vector<calc::Engine::Place>;
Places PlacesAfter(Places places, const Worksheet& edited, const Edit& e) {
  for (calc::Engine::Place& p : places) {
    int32_t& at = e.rows ? p.row : p.column;
    if (p.sheet != &edited || at < e.first) continue;
    if (e.insert) at += e.count;
    else if (at <= e.Last()) p.sheet = nullptr;
    else at -= e.count;
  }
  return places;
}

// Not one of the places.
constexpr size_t kNoPlace = SIZE_MAX;

// The formulas to look at: the places given (with their index), or every
// formula of the open workbooks without them.
void VisitFormulas(
    const Worksheet& edited, const Places* places,
    const std::function<void(Worksheet&, const Workbook&, int32_t, int32_t, const Cell&, size_t)>& visit) {
  const auto books = OpenBooksOf(edited);
  if (!places) {
    for (const auto& book : books)
      for (const auto& sheet : book->SheetList())
        sheet->Store().VisitCells(Rect{1, 1, kMaxRows, kMaxColumns},
                                  [&](int32_t row, int32_t column, const Cell& cell) {
                                    if (cell.HasFormula()) visit(*sheet, *book, row, column, cell, kNoPlace);
                                  });
    return;
  }
  std::unordered_map<const Worksheet*, std::pair<Worksheet*, const Workbook*>> open;
  for (const auto& book : books)
    for (const auto& sheet : book->SheetList()) open.try_emplace(sheet.get(), sheet.get(), book.get());
  auto found = open.end();
  for (size_t i = 0; i < places->size(); ++i) {
    const calc::Engine::Place& p = (*places)[i];
    if (!p.sheet) continue;
    if (found == open.end() || found->first != p.sheet) found = open.find(p.sheet);
    if (found == open.end()) continue;
    const Cell* cell = p.cell ? p.cell : found->second.first->Store().CellAt(p.row, p.column);
    if (cell && cell->HasFormula()) visit(*found->second.first, *found->second.second, p.row, p.column, *cell, i);
  }
  // The calculation does not follow array formulas, so no place names them.
  for (const auto& owner : open) {
    Worksheet& sheet = *owner.second.first;
    for (const auto& entry : sheet.Store().ArrayFormulas()) {
      const auto [row, column] = entry.first;
      const Cell* cell = sheet.Store().CellAt(row, column);
      if (cell && cell->HasFormula()) visit(sheet, *owner.second.second, row, column, *cell, kNoPlace);
    }
  }
}

// A formula whose text the edit may change, and its new text once rewritten:
// the same, put in its cell already, or at in the texts of its chunk.
struct Rewrite {
  Worksheet* sheet;
  const Workbook* book;
  int32_t row, column;
  const Cell* cell;
  size_t place;
  bool same = true;
  bool put = false;
  uint32_t chunk = 0;
  size_t at = 0, size = 0;
  uint64_t key = 0;  // calc::Engine::TextKey of the new text
};

// The new texts. Each depends on its formula alone, so chunks of many are
// rewritten side by side; a place's text goes into its cell there and then
// (each cell is one chunk's), the engine told after. The others wait, end to
// end in one string a chunk, to be written in order.
std::vector<std::string> RewriteTexts(std::vector<Rewrite>& rewrites, const formula::SheetEdit& edit) {
  const size_t chunks = shell::Pieces(rewrites.size(), calc::kFormulasPerThread);
  std::vector<std::string> texts(chunks);
  auto rewrite = [&](size_t chunk) {
    std::string adjusted;
    std::string& out = texts[chunk];
    for (size_t i = rewrites.size() * chunk / chunks, end = rewrites.size() * (chunk + 1) / chunks; i < end; ++i) {
      Rewrite& r = rewrites[i];
      r.same = !formula::AdjustReferences(r.cell->formula, edit, r.sheet->SheetName(), r.book->BookName(),
                                          adjusted) ||
               adjusted.empty() || r.cell->formula == adjusted;
      if (r.same) continue;
      r.chunk = uint32_t(chunk);
      r.at = out.size();
      r.size = adjusted.size();
      r.key = calc::Engine::TextKey(adjusted);
      if (r.place != kNoPlace && r.sheet->Store().ArrayFormulas().empty()) {
        CellStore::PutFormula(*r.cell, adjusted);
        r.put = true;
        continue;
      }
      out += adjusted;
    }
  };
  shell::SideBySide(chunks, rewrite);
  return texts;
}

void AdjustFormulas(const Worksheet& edited, const Edit& e, const Places* places, calc::Engine* engine) {
  auto editedBook = edited.Book();
  const std::string bookName = editedBook ? editedBook->BookName() : std::string();
  formula::SheetEdit edit;
  edit.kind = e.rows ? (e.insert ? formula::SheetEdit::InsertRows : formula::SheetEdit::DeleteRows)
                     : (e.insert ? formula::SheetEdit::InsertColumns : formula::SheetEdit::DeleteColumns);
  edit.first = e.first;
  edit.count = e.count;
  edit.sheet = edited.SheetName();
  edit.book = bookName;
  auto adjust = [&](auto& text, std::string_view sheet, std::string_view book) {
    if (auto adjusted = formula::AdjustReferences(text, edit, sheet, book)) text = std::move(*adjusted);
  };

  // Every text is rewritten before any cell is written, then the cells are
  // written in the order they were found.
  std::vector<Rewrite> rewrites;
  if (places) rewrites.reserve(places->size());
  VisitFormulas(edited, places,
                [&](Worksheet& sheet, const Workbook& book, int32_t row, int32_t column, const Cell& cell,
                    size_t place) { rewrites.push_back({&sheet, &book, row, column, &cell, place}); });
  const std::vector<std::string> texts = RewriteTexts(rewrites, edit);
  // The block of the cells put, a sheet at a time, as places come sheet by sheet.
  std::vector<std::pair<CellStore*, Rect>> put;
  for (size_t i = 0; i < rewrites.size(); ++i) {
    const Rewrite& r = rewrites[i];
    if (engine && r.place != kNoPlace) engine->LinesEditText(r.place, !r.same, r.key);
    if (r.same) continue;
    if (r.put) {
      CellStore* store = &r.sheet->Store();
      if (put.empty() || put.back().first != store) put.push_back({store, Rect{r.row, r.column, r.row, r.column}});
      Rect& block = put.back().second;
      block = Rect{std::min(block.top, r.row), std::min(block.left, r.column), std::max(block.bottom, r.row),
                   std::max(block.right, r.column)};
      continue;
    }
    const std::string_view text = std::string_view(texts[r.chunk]).substr(r.at, r.size);
    CellStore& store = r.sheet->Store();
    // A place is an ordinary formula, written in its cell.
    if (r.place != kNoPlace) {
      store.SetFormula(*r.cell, r.row, r.column, text);
    } else if (store.IsArrayFormula(r.row, r.column)) {
      Cell cell = *store.CellAt(r.row, r.column);
      cell.formula = text;
      store.SetArrayFormula(store.ArrayFormulas().at({r.row, r.column}), std::move(cell));
    } else {
      store.SetFormula(r.row, r.column, text);
    }
  }
  for (const auto& [store, block] : put) store->FormulasChanged(block);
  for (const auto& book : OpenBooksOf(edited)) {
    for (const auto& sheet : book->SheetList()) {
      CellStore& store = sheet->Store();
      for (auto& c : store.Conditions()) {
        adjust(c->formula1, sheet->SheetName(), book->BookName());
        if (!c->formula2.empty()) adjust(c->formula2, sheet->SheetName(), book->BookName());
      }
    }
    for (const auto& name : book->NameList()) {
      // A sheet's own name reads unqualified references on its sheet.
      adjust(name->refersTo, name->SheetName(), book->BookName());
    }
  }
}

void ApplyToCells(Worksheet& sheet, const Edit& e, calc::Engine* engine) {
  // Asked before the cells move: the calculation knows them where they are.
  std::optional<Places> places;
  if (engine) places = PlacesAfter(engine->LinesEditReach(sheet, e.rows, e.insert, e.first, e.count), sheet, e);
  CellStore& store = sheet.Store();
  // Array formulas stand aside while their cells move (a write to a cell of
  // one makes it ordinary), then move whole; one the edit cuts is ordinary.
  std::map<std::pair<int32_t, int32_t>, Rect> arrays;
  for (const auto& [first, a] : std::exchange(store.ArrayFormulas(), {}))
    if (auto r = AdjustRect(a, e); r && r->Count() == a.Count()) arrays[{r->top, r->left}] = *r;
  MoveCells(store, e);
  EditCellGrid(store.FormatGrid(), e);
  if (e.rows) {
    EditLineGrid(store.EdgeGrid(CellStore::Edges::Horizontal), e);
    EditCellGrid(store.EdgeGrid(CellStore::Edges::Vertical), e);
    EditInfo(store.Rows(), e);
  } else {
    EditLineGrid(store.EdgeGrid(CellStore::Edges::Vertical), e);
    EditCellGrid(store.EdgeGrid(CellStore::Edges::Horizontal), e);
    EditInfo(store.Columns(), e);
  }
  EditBlocks(store, e);
  store.ArrayFormulas() = std::move(arrays);
  AdjustFormulas(sheet, e, places ? &*places : nullptr, engine);
}

// Calculation reads the formulas again once they all followed their cells.
void Apply(Worksheet& sheet, const Edit& e) {
  auto book = sheet.Book();
  auto app = book ? book->App() : nullptr;
  if (!app) return ApplyToCells(sheet, e, nullptr);
  app->Calc().BeginLinesEdit();
  try {
    ApplyToCells(sheet, e, &app->Calc());
  } catch (...) {
    app->Calc().EndLinesEdit(sheet, e.rows, e.insert, e.first, e.count, /*completed=*/false);
    throw;
  }
  app->Calc().EndLinesEdit(sheet, e.rows, e.insert, e.first, e.count);
}

Edit Checked(LineAxis axis, bool insert, int32_t first, int32_t count) {
  const int32_t max = axis == LineAxis::Rows ? kMaxRows : kMaxColumns;
  if (first < 1 || count < 1 || int64_t(first) + count - 1 > max) vba::Raise(vba::err::ApplicationDefined);
  return Edit{axis == LineAxis::Rows, insert, first, count};
}

}  // namespace

void InsertLines(Worksheet& sheet, LineAxis axis, int32_t first, int32_t count) {
  const Edit e = Checked(axis, true, first, count);
  const int32_t max = e.rows ? kMaxRows : kMaxColumns;
  const Rect tail = e.rows ? Rect{max - count + 1, 1, max, kMaxColumns} : Rect{1, max - count + 1, kMaxRows, max};
  bool filled = false;
  sheet.Store().VisitCells(tail, [&](int32_t, int32_t, const Cell&) { filled = true; });
  if (filled)
    vba::Raise(vba::err::ApplicationDefined,
               "To prevent possible loss of data, Microsoft Excel cannot shift nonblank cells off of the worksheet.");
  Apply(sheet, e);
}

void DeleteLines(Worksheet& sheet, LineAxis axis, int32_t first, int32_t count) {
  Apply(sheet, Checked(axis, false, first, count));
}

}  // namespace excel
