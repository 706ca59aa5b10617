// The store of filled cells against a plain ordered map: after fills, clears
// and moves of rows and columns, every way of reading the cells (looked up,
// visited row by row, walked down a column, counted, the next filled one,
// the used block) agrees with the map.

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/excel/detail/CellStore.h"

namespace {

using excel::Cell;
using excel::CellStore;
using excel::kMaxColumns;
using excel::kMaxRows;
using excel::Rect;

using Model = std::map<std::pair<int32_t, int32_t>, double>;  // (row, column) -> value

struct Step {
  enum Kind { Fill, Clear, MoveRows, MoveColumns } kind;
  Rect area{};          // Fill, Clear
  int32_t first = 0;    // MoveRows, MoveColumns
  int32_t by = 0;
  bool bottomUp = false;  // Fill from the last row to the first
};

Step FillOf(Rect area, bool bottomUp = false) { return Step{Step::Fill, area, 0, 0, bottomUp}; }
Step ClearOf(Rect area) { return Step{Step::Clear, area}; }
Step Move(bool rows, int32_t first, int32_t by) { return Step{rows ? Step::MoveRows : Step::MoveColumns, {}, first, by}; }

// One cell in each of columns first .. first + count - 1, a row lower each
// column, beside a dense block: visits row by row start across the block and
// carry on through cursors that rarely share a row.
std::vector<Step> DiagonalBesideABlock(int32_t first, int32_t count) {
  std::vector<Step> steps = {FillOf(Rect{1, 1, 300, 4})};
  for (int32_t i = 0; i < count; ++i) steps.push_back(FillOf(Rect{2 + 37 * i, first + i, 2 + 37 * i, first + i}));
  return steps;
}

double ValueFor(int32_t row, int32_t column) { return double(row) * 100000.0 + column; }

void Apply(const Step& s, CellStore& store, Model& model) {
  switch (s.kind) {
    case Step::Fill:
      for (int32_t i = 0; i < s.area.Rows(); ++i) {
        const int32_t row = s.bottomUp ? s.area.bottom - i : s.area.top + i;
        for (int32_t column = s.area.left; column <= s.area.right; ++column) {
          Cell cell;
          cell.value = ValueFor(row, column);
          // Some cells hold a text on the heap, so that a cell ended twice or
          // never shows under the sanitizers.
          if ((row + column) % 3 == 0) cell.formula = "=SUM(A1:A1000)+" + std::to_string(row);
          store.SetCell(row, column, std::move(cell));
          model[{row, column}] = ValueFor(row, column);
        }
      }
      return;
    case Step::Clear:
      store.ClearCells(s.area);
      std::erase_if(model, [&](const auto& e) { return s.area.Contains(e.first.first, e.first.second); });
      return;
    case Step::MoveRows:
    case Step::MoveColumns: {
      const bool rows = s.kind == Step::MoveRows;
      store.MoveLines(rows, s.first, s.by);
      Model moved;
      for (const auto& [place, value] : model) {
        auto at = place;
        int32_t& line = rows ? at.first : at.second;
        if (line >= s.first) line += s.by;
        if (line <= (rows ? kMaxRows : kMaxColumns)) moved[at] = value;
      }
      model = std::move(moved);
      return;
    }
  }
}

// The nearest filled line beyond from in one row (column), from lines
// ordered by (row or column, then the other).
std::optional<int32_t> NextIn(const Model& lines, int32_t line, int32_t from, int step) {
  if (step > 0) {
    auto it = lines.upper_bound({line, from});
    if (it != lines.end() && it->first.first == line) return it->first.second;
    return std::nullopt;
  }
  auto it = lines.lower_bound({line, from});
  if (it == lines.begin() || std::prev(it)->first.first != line) return std::nullopt;
  return std::prev(it)->first.second;
}

// Every reading of the store against the model; where names the case.
void ExpectSame(const CellStore& store, const Model& model, const std::string& where) {
  SCOPED_TRACE(where);
  ASSERT_EQ(store.FilledCount(), model.size());
  std::optional<Rect> box;
  for (const auto& [at, value] : model) {
    const Cell* cell = store.CellAt(at.first, at.second);
    ASSERT_NE(cell, nullptr) << at.first << "," << at.second;
    EXPECT_EQ(cell->value.AsDouble(), value);
    if (!box) box = Rect{at.first, at.second, at.first, at.second};
    box->top = std::min(box->top, at.first), box->bottom = std::max(box->bottom, at.first);
    box->left = std::min(box->left, at.second), box->right = std::max(box->right, at.second);
  }
  const auto used = store.UsedBlock();
  ASSERT_EQ(used.has_value(), box.has_value());
  if (box) {
    EXPECT_TRUE(*used == *box);
  }


  // Areas: the sheet, bands of rows and columns, single columns, blocks across chunk bounds.
  std::vector<Rect> areas = {Rect{1, 1, kMaxRows, kMaxColumns}, Rect{200, 1, 300, kMaxColumns},
                             Rect{1, 2, kMaxRows, 3},           Rect{250, 1, 520, 4},
                             Rect{1, 1, 2, 2},                  Rect{kMaxRows - 1, kMaxColumns - 1, kMaxRows, kMaxColumns}};
  for (int32_t column : {1, 2, 3, 5, kMaxColumns}) {
    areas.push_back(Rect{1, column, kMaxRows, column});
    areas.push_back(Rect{256, column, 513, column});
  }
  for (const Rect& a : areas) {
    std::vector<std::tuple<int32_t, int32_t, double>> want, visited, walked;
    for (const auto& [at, value] : model)
      if (a.Contains(at.first, at.second)) want.emplace_back(at.first, at.second, value);
    store.VisitCells(a, [&](int32_t r, int32_t c, const Cell& cell) { visited.emplace_back(r, c, cell.value.AsDouble()); });
    store.WalkCells(a, [&](int32_t r, int32_t c, const Cell& cell) {
      walked.emplace_back(r, c, cell.value.AsDouble());
      return true;
    });
    const std::string name = std::to_string(a.top) + "," + std::to_string(a.left) + ":" + std::to_string(a.bottom) +
                             "," + std::to_string(a.right);
    EXPECT_EQ(visited, want) << name;
    EXPECT_EQ(walked, want) << name;
    EXPECT_EQ(store.FilledIn(a), int64_t(want.size())) << name;
  }

  // The next filled cell from each filled one and from its neighbours.
  Model byColumn;
  for (const auto& [at, value] : model) byColumn[{at.second, at.first}] = value;
  int probes = 0;
  for (const auto& [at, value] : model) {
    if (++probes > 300) break;
    for (auto [row, column] : {at, std::pair{at.first + 1, at.second}, std::pair{at.first, at.second - 1}}) {
      if (row > kMaxRows || column < 1) continue;
      for (int step : {1, -1}) {
        EXPECT_EQ(store.NextFilledInRow(row, column, step), NextIn(model, row, column, step))
            << row << "," << column << " step " << step;
        EXPECT_EQ(store.NextFilledInColumn(row, column, step), NextIn(byColumn, column, row, step))
            << row << "," << column << " step " << step;
      }
    }
  }
}

TEST(CellStoreTest, EveryReadingAgreesWithAPlainMapAfterEachEdit) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"a column over several chunks, cleared across their bounds",
       {FillOf(Rect{1, 1, 900, 1}), ClearOf(Rect{250, 1, 520, 1})}},
      {"rows filled bottom up, then the gaps between them",
       {FillOf(Rect{1, 2, 800, 2}, true), ClearOf(Rect{300, 2, 305, 2}), FillOf(Rect{302, 2, 303, 3})}},
      {"a chunk split by a cell in its middle",
       {FillOf(Rect{1, 3, 256, 3}), ClearOf(Rect{100, 3, 100, 3}), FillOf(Rect{100, 3, 100, 3}),
        FillOf(Rect{1000, 3, 1000, 3}), ClearOf(Rect{1, 3, 255, 3})}},
      {"the sheet's corners",
       {FillOf(Rect{1, 1, 1, 1}), FillOf(Rect{1, kMaxColumns, 1, kMaxColumns}), FillOf(Rect{kMaxRows, 1, kMaxRows, 1}),
        FillOf(Rect{kMaxRows, kMaxColumns, kMaxRows, kMaxColumns})}},
      {"a block cleared from the whole sheet, then every row",
       {FillOf(Rect{1, 1, 600, 6}), ClearOf(Rect{2, 2, 599, 5}), ClearOf(Rect{1, 1, kMaxRows, kMaxColumns})}},
      {"rows inserted above, inside a chunk and at the sheet's end",
       {FillOf(Rect{1, 1, 700, 3}), Move(true, 1, 5), Move(true, 300, 2), Move(true, kMaxRows, 1),
        FillOf(Rect{kMaxRows - 2, 2, kMaxRows, 2})}},
      {"rows pushed off the sheet's end go", {FillOf(Rect{kMaxRows - 3, 1, kMaxRows, 2}), Move(true, kMaxRows - 1, 1)}},
      {"rows deleted: the ones below move up into the cleared ones",
       {FillOf(Rect{1, 1, 700, 2}), ClearOf(Rect{10, 1, 300, kMaxColumns}), Move(true, 301, -291),
        ClearOf(Rect{1, 1, 1, kMaxColumns}), Move(true, 2, -1)}},
      {"the sheet's last row deleted", {FillOf(Rect{kMaxRows - 1, 1, kMaxRows, 3}), ClearOf(Rect{kMaxRows, 1, kMaxRows, kMaxColumns})}},
      {"columns inserted and deleted, the last one included",
       {FillOf(Rect{1, 1, 300, 6}), FillOf(Rect{5, kMaxColumns, 6, kMaxColumns}), Move(false, 2, 3),
        ClearOf(Rect{1, 3, kMaxRows, 4}), Move(false, 5, -2), Move(false, kMaxColumns - 1, 1)}},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  all.push_back({"a diagonal across many columns beside a block", DiagonalBesideABlock(5, 40)});
  all.push_back({"a diagonal up to the last column", DiagonalBesideABlock(kMaxColumns - 19, 20)});
  for (const Case& c : all) {
    CellStore store(std::make_shared<excel::FormatTables>());
    Model model;
    for (const Step& s : c.steps) Apply(s, store, model);
    ExpectSame(store, model, c.name);
  }
}

TEST(CellStoreTest, RandomEditsAgreeWithAPlainMap) {
  std::mt19937 random(7);
  auto pick = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(random); };
  CellStore store(std::make_shared<excel::FormatTables>());
  Model model;
  // Rows near chunk bounds and the sheet's ends come up often.
  auto row = [&] {
    switch (pick(0, 3)) {
      case 0: return pick(1, 3);
      case 1: return pick(kMaxRows - 2, kMaxRows);
      default: return pick(1, 1200);
    }
  };
  for (int round = 0; round < 60; ++round) {
    for (int i = 0; i < 40; ++i) {
      const int32_t r = row(), c = pick(1, 6);
      Apply(FillOf(Rect{r, c, std::min(kMaxRows, r + pick(0, 300)), c}, pick(0, 1) == 1), store, model);
    }
    const int32_t top = row(), left = pick(1, 6);
    Apply(ClearOf(Rect{top, left, std::min(kMaxRows, top + pick(0, 400)), std::min(kMaxColumns, left + pick(0, 3))}),
          store, model);
    // A deletion: the lines are cleared, then the ones after them move up.
    const bool rows = pick(0, 1) == 1;
    const int32_t max = rows ? kMaxRows : kMaxColumns;
    const int32_t first = rows ? row() : pick(1, 7), count = pick(1, 40);
    const int32_t last = std::min(max, first + count - 1);
    Apply(ClearOf(rows ? Rect{first, 1, last, kMaxColumns} : Rect{1, first, kMaxRows, last}), store, model);
    if (last < max) Apply(Move(rows, last + 1, -(last - first + 1)), store, model);
    Apply(Move(pick(0, 1) == 1, pick(1, 8), pick(1, 30)), store, model);
    ExpectSame(store, model, "round " + std::to_string(round));
    if (HasFatalFailure()) return;
  }
}

TEST(CellStoreTest, ACellStaysWhereItIsWhileOthersComeGoAndMove) {
  CellStore store(std::make_shared<excel::FormatTables>());
  Cell cell;
  cell.value = 42.0;
  store.SetCell(300, 2, cell);
  const Cell* held = store.CellAt(300, 2);
  Model ignored;
  for (const Step& s : {FillOf(Rect{1, 2, 299, 2}), FillOf(Rect{301, 1, 900, 3}), ClearOf(Rect{1, 1, 299, 3}),
                        Move(true, 1, 7), Move(false, 1, 2)})
    Apply(s, store, ignored);
  EXPECT_EQ(store.CellAt(307, 4), held);
  EXPECT_EQ(held->value.AsDouble(), 42.0);
}

// A new formula text keeps the cell's value and apostrophe, whether it fits
// the old text's place or not, and fills a cell that was empty.
TEST(CellStoreTest, SettingAFormulaKeepsTheRestOfTheCell) {
  struct Case {
    const char* before;  // nullptr: the cell is empty
    const char* after;
  } cases[] = {{"=A1+1", "=A2+1"}, {"=A9+1", "=A10+1"}, {"=A10+1", "=A9+1"}, {"=1", "=SUM(A1:B2)"}, {nullptr, "=B2"}};
  for (const auto& c : cases) {
    CellStore store(std::make_shared<excel::FormatTables>());
    if (c.before) {
      Cell cell;
      cell.value = vba::Variant(7.0);
      cell.formula = c.before;
      cell.apostrophe = true;
      store.SetCell(4, 3, std::move(cell));
    }
    store.SetFormula(4, 3, c.after);
    const Cell* held = store.CellAt(4, 3);
    ASSERT_NE(held, nullptr) << c.after;
    EXPECT_EQ(held->formula, c.after);
    EXPECT_EQ(held->value.IsEmpty(), !c.before) << c.after;
    EXPECT_EQ(held->apostrophe, bool(c.before)) << c.after;
    EXPECT_EQ(store.FilledCount(), 1u);
  }
}

TEST(CellStoreTest, AFormulaTextReadsAsItsStringAndAnEmptyOneIsNone) {
  Cell cell;
  EXPECT_FALSE(cell.HasFormula());
  EXPECT_EQ(std::string_view(cell.formula), "");
  cell.formula = std::string("=A1+1");
  Cell copy = cell;
  cell.formula = "=B2";
  EXPECT_EQ(copy.formula, "=A1+1");  // a copy holds its own text
  EXPECT_EQ(std::string(cell.formula), std::string("=B2"));
  EXPECT_STREQ(cell.formula.c_str(), "=B2");
  EXPECT_NE(cell.formula, copy.formula);
  cell.formula = "=C3";  // as long as the text it replaces
  EXPECT_EQ(cell.formula, "=C3");
  cell.formula = std::string(300, 'x');
  EXPECT_EQ(cell.formula.size(), 300u);
  cell.formula = cell.formula.Text();  // its own text
  EXPECT_EQ(cell.formula, std::string(300, 'x'));
  cell.formula = "=B2";
  Cell moved = std::move(copy);
  EXPECT_TRUE(moved.HasFormula());
  moved.formula = copy.formula;  // the moved-from text is none
  EXPECT_FALSE(moved.HasFormula());
  cell.formula = "";
  EXPECT_FALSE(cell.HasFormula());
}

}  // namespace
