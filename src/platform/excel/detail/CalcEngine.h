#pragma once
// Calculation of the application's open workbooks. Each worksheet's cells
// tell their sheet's SheetCalc of every change (CellStore::Observer); the
// engine keeps each formula compiled (CalcProgram.h), which tells the cells
// it reads, and an index from cells to the formulas that read them. A write
// marks the formulas depending on it dirty, and only those; they are
// calculated before the next read in automatic mode, at Calculate in manual
// mode. A formula that reads a dirty one waits for it (a stack, never
// recursion, so a chain of any length is calculated); one that comes back to
// itself closes a circle, and every formula of the circle gives 0, as
// Excel's do without iteration.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/excel/detail/CalcEvaluator.h"
#include "platform/excel/detail/CalcProgram.h"
#include "platform/excel/detail/CalcValue.h"
#include "platform/excel/detail/CellStore.h"
#include "platform/excel/Reference.h"

namespace excel {

class Application;
class Workbook;
class Worksheet;
struct NameRecord;

// Automatic calculation: the dirty formulas of the sheet's application are
// calculated before a read of its cells. Nothing in manual mode.
void CalculateBeforeRead(const Worksheet& sheet);

namespace calc {

class Engine;

// Values by the key of a cell: open addressing with linear probing and no
// tombstones (an erase moves the entries after it back), so a look-up is one
// multiply and a short scan.
template <class V>
class FlatIndex {
 public:
  static constexpr uint64_t kEmpty = UINT64_MAX;  // the key of no entry
  struct Entry {
    uint64_t key;
    V value;
  };
  V* Find(uint64_t key) {
    if (slots_.empty()) return nullptr;
    for (size_t i = Home(key);; i = (i + 1) & Mask()) {
      if (slots_[i].key == key) return &slots_[i].value;
      if (slots_[i].key == kEmpty) return nullptr;
    }
  }
  const V* Find(uint64_t key) const { return const_cast<FlatIndex*>(this)->Find(key); }
  void Set(uint64_t key, V value) { At(key) = std::move(value); }
  // The value of key, a new V{} when there was none.
  V& At(uint64_t key) {
    if ((size_ + 1) * 4 > slots_.size() * 3) Grow();
    size_t i = Home(key);
    while (slots_[i].key != kEmpty && slots_[i].key != key) i = (i + 1) & Mask();
    if (slots_[i].key == kEmpty) {
      ++size_;
      slots_[i].key = key;
    }
    return slots_[i].value;
  }
  void Erase(uint64_t key) {
    if (slots_.empty()) return;
    size_t i = Home(key);
    while (slots_[i].key != key) {
      if (slots_[i].key == kEmpty) return;
      i = (i + 1) & Mask();
    }
    // An entry after it moves back unless its home lies cyclically in (i, j].
    for (size_t j = (i + 1) & Mask(); slots_[j].key != kEmpty; j = (j + 1) & Mask())
      if (((j - Home(slots_[j].key)) & Mask()) >= ((j - i) & Mask())) {
        slots_[i] = std::move(slots_[j]);
        i = j;
      }
    slots_[i] = Entry{kEmpty, V{}};
    --size_;
  }
  // Every entry moved to the key to(key, value) gives, or dropped where it
  // gives kEmpty; the keys given are distinct. The room is kept, and the
  // slots of the last move are used again. The new keys are all known
  // before the first goes in, so that the slots ahead are fetched while one
  // is filled.
  template <class To>
  void Rekey(To&& to) {
    std::vector<Entry> old = std::move(slots_);
    for (Entry& e : old)
      if (e.key != kEmpty) e.key = to(e.key, e.value);
    slots_ = std::move(spare_);
    slots_.assign(old.size(), Entry{kEmpty, V{}});
    size_ = 0;
    constexpr size_t kAhead = 16;
    for (size_t at = 0, ahead = 0; at < old.size(); ++at) {
      for (ahead = std::max(ahead, at); ahead < old.size() && ahead < at + kAhead; ++ahead)
        if (old[ahead].key != kEmpty) Prefetch(old[ahead].key);
      Entry& e = old[at];
      if (e.key == kEmpty) continue;
      size_t i = Home(e.key);
      while (slots_[i].key != kEmpty) i = (i + 1) & Mask();
      slots_[i] = std::move(e);
      ++size_;
    }
    old.clear();
    spare_ = std::move(old);
  }
  // Starts fetching the slot where a look-up of key begins.
  void Prefetch(uint64_t key) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[Home(key)]);
  }
  void Clear() {
    slots_.clear();
    spare_.clear();
    spare_.shrink_to_fit();
    size_ = 0;
  }
  size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }

  class Iterator {
   public:
    Iterator(const Entry* at, const Entry* end) : at_(at), end_(end) { Skip(); }
    const Entry& operator*() const { return *at_; }
    Iterator& operator++() {
      ++at_;
      Skip();
      return *this;
    }
    bool operator!=(const Iterator& other) const { return at_ != other.at_; }

   private:
    void Skip() {
      while (at_ != end_ && at_->key == kEmpty) ++at_;
    }
    const Entry* at_;
    const Entry* end_;
  };
  Iterator begin() const { return {slots_.data(), slots_.data() + slots_.size()}; }
  Iterator end() const { return {slots_.data() + slots_.size(), slots_.data() + slots_.size()}; }

 private:
  size_t Mask() const { return slots_.size() - 1; }
  // Eight cells side by side in a row share a home, the next slots in turn: a
  // formula reading its neighbour finds it where the last look-up was.
  size_t Home(uint64_t key) const {
    return (size_t(((key >> 3) * 0x9E3779B97F4A7C15ull) >> shift_) + size_t(key & 7)) & Mask();
  }
  void Grow() {
    std::vector<Entry> old = std::move(slots_);
    const size_t room = std::max<size_t>(16, old.size() * 2);
    slots_.assign(room, Entry{kEmpty, V{}});
    shift_ = 64 - std::countr_zero(room);
    size_ = 0;
    for (Entry& e : old)
      if (e.key != kEmpty) Set(e.key, std::move(e.value));
  }
  std::vector<Entry> slots_;  // a power of two of them, or none
  std::vector<Entry> spare_;  // Rekey's last slots, emptied
  size_t size_ = 0;
  int shift_ = 64;
};

// A sheet's formulas by their cell.
using NodeIndex = FlatIndex<uint32_t>;

// One worksheet as the engine follows it.
class SheetCalc : public CellStore::Observer {
 public:
  SheetCalc(Engine& engine, const std::shared_ptr<Worksheet>& sheet);
  void CellsChanged(const Rect& area) override;

  bool Alive() const { return !weak_.expired(); }
  Worksheet& Sheet() const { return *sheet_; }
  CellStore& Store() const { return *store_; }
  // The last row and column that ever held something since the sheet was
  // last scanned: ranges read whole are cut there.
  int32_t LastRow() const { return lastRow_; }
  int32_t LastColumn() const { return lastColumn_; }

 private:
  friend class Engine;
  struct Listener {
    uint32_t node, generation;
  };
  struct RangeListener {
    Rect rect;
    uint32_t node, generation;
  };
  // The formulas reading one block of many parts. fired: the engine's count
  // of cleanings when every one of them was last marked dirty (0: a formula
  // came since); until a formula is cleaned again they need no second look.
  struct Group {
    Rect rect;
    std::vector<Listener> listeners;
    uint64_t fired = 0;
  };
  struct RectHash {
    size_t operator()(const Rect& r) const {
      return std::hash<uint64_t>()(uint64_t(r.top) << 42 ^ uint64_t(r.left) << 28 ^ uint64_t(r.bottom) << 14 ^
                                   uint64_t(r.right));
    }
  };
  static uint64_t Key(int32_t row, int32_t column) { return uint64_t(row) << 16 | uint64_t(column); }
  static uint64_t BlockKey(int32_t blockRow, int32_t blockColumn) {
    return uint64_t(blockRow) << 16 | uint64_t(blockColumn);
  }
  void Grow(const Rect& area) {
    lastRow_ = std::max(lastRow_, area.bottom);
    lastColumn_ = std::max(lastColumn_, area.right);
  }

  Engine& engine_;
  std::weak_ptr<Worksheet> weak_;
  Worksheet* sheet_;
  CellStore* store_;  // the sheet's, at hand for every read
  int32_t lastRow_ = 0, lastColumn_ = 0;
  bool seenOpen_ = false;  // its book was among the open ones once
  NodeIndex nodeAt_;                                             // formula cells
  // Formulas reading one cell: the first two by the cell, side by side as a
  // cell mostly has one or two readers and so moves in one pass, any others
  // in lists.
  static constexpr uint32_t kNoNode = UINT32_MAX;
  struct FirstReaders {
    Listener first{kNoNode, 0}, second{kNoNode, 0};
  };
  FlatIndex<FirstReaders> singles_;
  FlatIndex<std::vector<Listener>> moreSingles_;
  template <class Visit>
  void ForSingles(uint64_t key, Visit&& visit) const {
    const FirstReaders* found = singles_.Find(key);
    if (!found) return;
    visit(found->first.node, found->first.generation);
    if (found->second.node == kNoNode) return;
    visit(found->second.node, found->second.generation);
    if (moreSingles_.Empty()) return;
    if (const auto* more = moreSingles_.Find(key))
      for (const Listener& l : *more) visit(l.node, l.generation);
  }
  std::unordered_map<uint64_t, std::vector<RangeListener>> blocks_;  // reading a block of few parts, by part
  // Reading a block of more parts: by block, shared by every formula reading
  // the same one; each block by the parts it covers, or past kMaxParts by the
  // larger parts it covers.
  std::vector<Group> groups_;
  std::unordered_map<Rect, uint32_t, RectHash> groupOf_;
  std::unordered_map<uint64_t, std::vector<uint32_t>> groupsAt_;
  std::unordered_map<uint64_t, std::vector<uint32_t>> groupsIn_;
  // Group `group` in groupsAt_ or groupsIn_ by the parts its block covers.
  void IndexGroup(uint32_t group);
  // Formulas reading anything of the sheet, once each, with the last row and
  // column they read of it.
  struct Reader {
    uint32_t node, generation;
    int32_t bottom, right;
  };
  std::vector<Reader> readers_;
  // Exact lookups into one column of constants: its numbers in order and its
  // texts in small letters, each with its first row. Dropped when a cell of
  // the column changes.
  struct ColumnIndex {
    bool usable = true;  // false: the column holds formulas, which are read one by one
    std::vector<std::pair<double, int32_t>> numbers;
    // Each number's first row by its bits, and whether no other number is
    // equal to it within 15 digits, when the row alone answers.
    struct Exact {
      int32_t row = 0;
      bool alone = false;
    };
    FlatIndex<Exact> exact;
    std::unordered_map<std::string, int32_t> texts;
  };
  std::unordered_map<Rect, ColumnIndex, RectHash> indexes_;
  ColumnIndex IndexColumn(const Rect& r) const;
  // The one last looked up, as lookups into one table come in runs.
  const Rect* lastIndexed_ = nullptr;
  const ColumnIndex* lastIndex_ = nullptr;
  void DropIndexes(const Rect& area);
  void ClearIndexes() {
    indexes_.clear();
    lastIndexed_ = nullptr;
    lastIndex_ = nullptr;
  }
};

// Fewer formulas than this to a thread cost more to share out than they save.
inline constexpr size_t kFormulasPerThread = 4096;

class Engine {
 public:
  explicit Engine(Application& app);
  ~Engine();

  // A new worksheet: its cells are followed from now on.
  void Attach(const std::shared_ptr<Worksheet>& sheet);

  // Automatic mode: the dirty formulas are calculated (CalculateBeforeRead).
  void BeforeRead();
  // Application.Calculate: the dirty formulas and TODAY and NOW, in any mode.
  void Calculate();
  // Every formula of every open workbook (Application.CalculateFull), and the
  // same after forgetting what the engine knew of them (CalculateFullRebuild).
  void CalculateFull();
  void CalculateFullRebuild();

  // For a workbook read from a file. KeepResults: its formulas hold the
  // results written with them (SetFormulaResult) until something they read
  // changes. CalculateWorkbook: every formula of it is calculated now, in any
  // mode, for a file that asks to be calculated when it opens. Either way a
  // formula the engine cannot calculate (Program::KeepsResult) keeps the
  // result its file gave it through every calculation; one typed in, with
  // no result to keep, is #NAME?.
  void KeepResults(const Workbook& book);
  void CalculateWorkbook(const Workbook& book);
  // While a workbook's formulas are entered from its file: each is followed
  // and nothing is marked dirty, as KeepResults or CalculateWorkbook settles
  // every formula of the book after.
  class Reading {
   public:
    explicit Reading(const Workbook& book);
    ~Reading();
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
    // The formula text about to be entered with its program (Compile), which
    // the reader made on its way: the engine takes it instead of compiling.
    void Offer(std::string_view text, Program program);

   private:
    Engine* engine_ = nullptr;
  };

  // A formula's result set from outside (Range::SetFormulaResult): kept as
  // if calculated; the formulas that read it are dirty.
  void SetResult(Worksheet& sheet, int32_t row, int32_t column, const vba::Variant& value);
  // Formulas just entered into the areas: in manual mode each is calculated
  // from the values as they are (Excel calculates a formula when it is
  // entered), and stays dirty when it read a dirty one.
  void CalculateEntered(Worksheet& sheet, const std::vector<Rect>& areas);

  // Around inserting or deleting rows or columns (RowColumnEdit.h): cells
  // move without being followed one by one. LinesEditReach, asked before the
  // cells move, names the formula cells the edit can change (those of the
  // sheet at or past first, those anywhere reading the sheet there), where
  // they are now. Afterwards only those are looked at again: their
  // references follow the cells in place (a formula is read again where its
  // new text alone tells what a reference became); the moved ones and those
  // that read moved, inserted or deleted cells are dirty. Without
  // LinesEditReach, or after an edit that stopped part way (completed
  // false), every formula is read again.
  void BeginLinesEdit() { ++suspended_; }
  struct Place {
    const Worksheet* sheet;
    int32_t row, column;
    // From LinesEditReach, the formula's cell where it was found (a cell
    // stays where it is in memory as lines move); else nothing.
    const Cell* cell = nullptr;
  };
  // The edit told must then end as told: where it moves much of the sheet,
  // the formulas and the engine's indexes start moving with it beside the
  // edit (nothing else reads them until it ends).
  std::vector<Place> LinesEditReach(const Worksheet& sheet, bool rows, bool insert, int32_t first, int32_t count);
  // While the edit is open: the formula of place `place` of those
  // LinesEditReach gave holds its text as it was, or a changed one whose
  // TextKey is textKey; EndLinesEdit then reads nothing more of its cell.
  void LinesEditText(size_t place, bool changed, uint64_t textKey);
  // Tells a formula's text from another without a copy of it (64 bits: two
  // texts of one cell sharing a key are not to be met).
  static uint64_t TextKey(std::string_view text) { return std::hash<std::string_view>()(text); }
  void EndLinesEdit(Worksheet& sheet, bool rows, bool insert, int32_t first, int32_t count, bool completed = true);

  // For the evaluator: a read of a filled cell, whose formula, if not yet
  // calculated, is waited for.
  Value Read(SheetCalc& sheet, int32_t row, int32_t column, const Cell& cell) {
    NoteRead(sheet, row, column, cell);
    return FromVariant(cell.value);
  }
  void NoteRead(SheetCalc& sheet, int32_t row, int32_t column, const Cell& cell) {
    if (!cell.HasFormula()) return;
    // Mostly the cell's hint holds (NoteFormulaRead).
    if (const uint32_t id = cell.node.Get(); id < nodes_.size()) {
      const Node& n = nodes_[id];
      if (n.home == &sheet && n.row == row && n.column == column) {
        if (n.state != State::Clean) needs_.push_back(id);
        return;
      }
    }
    NoteFormulaRead(sheet, row, column, cell);
  }
  // The first row of area (one column) holding lookup, a number or a text
  // (any case, no wildcards), as Compare finds them equal: -1 for none;
  // nothing when the column cannot be looked up so (it holds formulas).
  std::optional<int32_t> FindExact(const Area& area, const Value& lookup);
  std::optional<int32_t> FindExact(const Area& area, double lookup);
  // The sheet a qualifier names as seen from home (INDIRECT); nothing for none.
  SheetCalc* SheetFor(const FormulaRef& reference, SheetCalc& home) const { return ResolveSheet(reference, home); }

  // The formula cells of the open workbooks that read the cell, directly or
  // through a name, each once and in no set order (for tracing). A formula
  // whose range is built as it is calculated may be among them for reading
  // around the cell.
  std::vector<Place> DirectDependents(const Worksheet& sheet, int32_t row, int32_t column);

  // For tests and the benchmark: formulas followed, and how many were
  // calculated since the engine was made.
  size_t FormulaCount() const;
  uint64_t Evaluations() const { return evaluations_; }

 private:
  friend class SheetCalc;
  enum class State : uint8_t { Clean, Dirty, Queued, Waiting };
  static constexpr uint32_t kNone = UINT32_MAX;
  struct Node {
    SheetCalc* home = nullptr;  // nothing: a free slot
    int32_t row = 0, column = 0;
    uint32_t generation = 0;
    uint32_t parent = kNone;  // who waits for it while it is on the stack
    State state = State::Clean;
    bool given = false;  // its result came from outside (a file's cached value)
    uint64_t textKey = 0;  // TextKey of the formula it was compiled from, which its cell holds
    Program program;
  };
  struct NamedProgram {
    Program program;
    SheetCalc* context = nullptr;
  };

  bool Automatic() const;
  SheetCalc* SheetOf(const Worksheet* sheet) const;
  std::shared_ptr<Workbook> BookOf(const FormulaRef& reference, SheetCalc& home) const;
  SheetCalc* ResolveSheet(const FormulaRef& reference, SheetCalc& home) const;
  void LinkSpan(FormulaRef& reference, SheetCalc& home) const;
  const NameRecord* ResolveName(const FormulaRef& reference, SheetCalc& home, SheetCalc*& context) const;
  void Link(Program& program, SheetCalc& home, int depth);
  void CollectPrecedents(const Program& program, std::vector<Area>& out, int depth) const;
  // The blocks a formula reads, in the engine's one scratch list (valid
  // until the next call).
  const std::vector<Area>& PrecedentsOf(uint32_t id);

  uint32_t NewNode(SheetCalc& sheet, int32_t row, int32_t column, std::string_view text);
  void FreeNode(uint32_t id);
  // The formulas of a block of the sheet.
  std::vector<uint32_t> NodesIn(const SheetCalc& sheet, const Rect& area) const;
  void ReleaseNode(uint32_t id);  // FreeNode but for its place in nodeAt_
  // Every formula of a sheet no longer followed.
  void FreeSheetNodes(SheetCalc& sheet);
  void Register(uint32_t id);
  void Unregister(uint32_t id) { ++nodes_[id].generation; }
  bool Listening(uint32_t node, uint32_t generation) const {
    return nodes_[node].home && nodes_[node].generation == generation;
  }
  void FreeNodesIn(SheetCalc& sheet, const Rect& area);

  void CellsChanged(SheetCalc& sheet, const Rect& area);
  void MarkDirty(uint32_t id);
  void MarkDependents(SheetCalc& sheet, const Rect& area);
  void MarkVolatile();
  void Recalculate();
  void Evaluate(uint32_t id, bool waitForDirty);
  void CloseCircle(uint32_t from, uint32_t to);
  // FindExact's index of the area's column, kept for the next look-up;
  // nothing when the area is no column or holds no row of the sheet's
  // (empty then).
  const SheetCalc::ColumnIndex* ExactIndex(const Area& area, bool& empty);
  void NoteFormulaRead(SheetCalc& sheet, int32_t row, int32_t column, const Cell& cell);

  // Books, sheets and names as they were when last looked at; a change
  // relinks every formula and makes those whose cells changed dirty. True
  // when names changed.
  bool Sync();
  // Sync's phases: what the books, sheets and names are now (topologyNow_,
  // namesNow_); the sheets no longer followed; every formula linked again.
  void LookAtBooks();
  std::unordered_set<const SheetCalc*> DropSheetsGone();
  void RelinkFormulas(const std::unordered_set<const SheetCalc*>& dropped, bool namesChanged);
  void Scan(SheetCalc& sheet);
  // Every formula read afresh from the cells, none dirty; true when names
  // changed since the last look.
  bool Rebuild();
  // The sheet's listeners and readers moved with the cells they read by a
  // lines edit, as FollowLines moves the references; the formulas of those
  // that cannot move so are added to again, to be registered anew.
  void ShiftListeners(SheetCalc& sheet, bool rows, bool insert, int32_t first, int32_t count,
                      std::vector<uint32_t>& again);
  // A cell's key after a lines edit; NodeIndex::kEmpty where the cell is
  // deleted or pushed off the sheet.
  static uint64_t MovedKey(uint64_t key, bool rows, bool insert, int32_t first, int32_t count);
  // After a lines edit whose reach was not asked: every formula read afresh;
  // moved: the formulas are where the edit put them already.
  void EndLinesEditByRebuild(const SheetCalc* edited, bool rows, bool insert, int32_t first, int32_t count,
                             bool moved = false);

  Application& app_;
  std::unordered_map<const Worksheet*, std::shared_ptr<SheetCalc>> sheets_;
  std::vector<std::shared_ptr<SheetCalc>> dropped_;
  std::vector<Node> nodes_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> dirty_;
  std::vector<uint32_t> volatile_;
  std::vector<uint32_t> stack_;
  std::vector<uint32_t> needs_;
  std::vector<Area> precedents_;     // PrecedentsOf's
  std::vector<SheetCalc*> readSheets_;  // Register's
  mutable std::unordered_map<const NameRecord*, std::unordered_map<SheetCalc*, std::unique_ptr<NamedProgram>>> names_;
  std::string seenTopology_, seenNames_;  // what Sync last saw
  std::string topologyNow_, namesNow_;     // what it sees now
  int suspended_ = 0;
  int reading_ = 0;  // Reading scopes open
  // Reading::Offer's: the program of the text whose TextKey is offeredKey_.
  std::optional<Program> offered_;
  uint64_t offeredKey_ = 0;
  bool busy_ = false;
  bool edited_ = false;  // cells changed since the volatile formulas were last calculated
  uint64_t evaluations_ = 0;
  uint64_t cleanings_ = 1;  // counts the times formulas may have become clean
  // What LinesEditReach found: each formula, and whether it stays and reads
  // the edited lines or past them.
  struct Reached {
    uint32_t node;
    bool reads;
    enum class Told : uint8_t { Nothing, Same, Changed } told = Told::Nothing;  // by LinesEditText
    uint64_t textKey = 0;  // Changed: the TextKey of the new text
  };
  std::vector<Reached> reach_;
  bool reachKnown_ = false;
  // The end of a lines edit's first steps: the moved formulas take their
  // places (the deleted ones go), with shift the indexes move in one pass,
  // the formulas they cannot follow added to again (beside the caller where
  // large, until nodes and listeners are done).
  void MoveFormulas(SheetCalc& edited, const std::vector<Reached>& reach, bool rows, bool insert, int32_t first,
                    int32_t count, bool shift);
  void MoveIndexes(SheetCalc& edited, bool rows, bool insert, int32_t first, int32_t count,
                   std::vector<uint32_t>& again, std::future<void>& nodes, std::future<void>& listeners);
  // Those steps begun by LinesEditReach for the edit it was told.
  struct Begun {
    SheetCalc* sheet = nullptr;
    bool rows = true, insert = true;
    int32_t first = 0, count = 0;
    std::future<void> done;
    std::vector<uint32_t> again;
  };
  std::unique_ptr<Begun> begun_;
  // LinesEditReach's formulas, found; nothing begun.
  std::vector<Place> FindLinesEditReach(const Worksheet& sheet, bool rows, int32_t first);
  // Formulas marked in one pass over many (those equal to mark_), so that a
  // pass costs nothing for the formulas it does not meet.
  std::vector<uint32_t> marks_;
  uint32_t mark_ = 0;
  void NewMarks() {
    if (++mark_ == 0) {
      std::fill(marks_.begin(), marks_.end(), 0);
      mark_ = 1;
    }
    if (marks_.size() < nodes_.size()) marks_.resize(nodes_.size(), 0);
  }
  // Marks the formula; false when it was marked already.
  bool Mark(uint32_t id) { return std::exchange(marks_[id], mark_) != mark_; }
  bool Marked(uint32_t id) const { return marks_[id] == mark_; }
};

template <class Visit>
void Evaluator::ForEachFilledCell(const Area& area, Visit&& visit) {
  if (!area.sheet) return;
  SheetCalc& sheet = *area.sheet;
  Rect r = area.rect;
  r.bottom = std::min(r.bottom, sheet.LastRow());
  r.right = std::min(r.right, sheet.LastColumn());
  if (r.bottom < r.top || r.right < r.left) return;
  sheet.Store().WalkCells(r, [&](int32_t row, int32_t column, const Cell& cell) {
    engine_.NoteRead(sheet, row, column, cell);
    return visit(row, column, cell);
  });
}

template <class Visit>
void Evaluator::ForEachFilled(const Area& area, Visit&& visit) {
  ForEachFilledCell(area, [&](int32_t row, int32_t column, const Cell& cell) {
    return visit(row, column, FromVariant(cell.value));
  });
}

}  // namespace calc
}  // namespace excel
