#include "platform/excel/detail/CalcEngine.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <future>
#include <unordered_set>

#include "platform/excel/Application.h"
#include "platform/excel/detail/CalcEvaluator.h"
#include "platform/excel/Constants.h"
#include "platform/excel/DefinedNames.h"
#include "platform/excel/FormulaText.h"
#include "platform/excel/Names.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/shell/Beside.h"

namespace excel {

void CalculateBeforeRead(const Worksheet& sheet) {
  auto book = sheet.Book();
  if (!book) return;
  auto app = book->App();
  if (app) app->Calc().BeforeRead();
}

namespace calc {

Value FromVariant(const vba::Variant& v) {
  if (double number; NumberOf(v, number)) return Value::Num(number);
  switch (v.Type()) {
    case vba::VarType::Empty: return Value{};
    case vba::VarType::Integer:
    case vba::VarType::Long:
    case vba::VarType::Double: return Value::Num(v.AsDouble());
    case vba::VarType::Date: return Value::Num(v.AsDate().serial);
    case vba::VarType::String: return Value::Str(v.AsString());
    case vba::VarType::Boolean: return Value::Bool(v.AsBool());
    case vba::VarType::Error: return Value::Err(v.AsError().code);
    default: return Value::Err(vba::xlErr::Value);
  }
}

vba::Variant ToVariant(const Value& v) {
  switch (v.kind) {
    case Kind::Empty: return vba::Variant(0.0);
    case Kind::Number: return vba::Variant(v.number);
    case Kind::Text: return vba::Variant(v.text);
    case Kind::Boolean: return vba::Variant(v.boolean);
    case Kind::Error: return vba::Variant(vba::ErrorValue{v.error});
    default: return vba::Variant(vba::ErrorValue{vba::xlErr::Value});
  }
}

namespace {

// The index of formulas reading blocks cuts each sheet into parts of this
// size; a block over more parts than kMaxParts is kept in one list.
constexpr int32_t kPartRows = 16;
constexpr int32_t kPartColumns = 8;
constexpr int64_t kMaxParts = 64;
// A block over more parts than this is followed once for every formula
// reading it (a group), not by each formula in each part.
constexpr int64_t kFewParts = 4;
constexpr int kMaxNameDepth = 16;

// Blocks of many parts are found by the larger parts they cover.
constexpr int32_t kWidePartRows = 65536;
constexpr int32_t kWidePartColumns = 1024;

struct Parts {
  int32_t top, left, bottom, right;
  int64_t Count() const { return int64_t(bottom - top + 1) * (right - left + 1); }
};
Parts PartsOf(const Rect& r, int32_t rows = kPartRows, int32_t columns = kPartColumns) {
  return Parts{(r.top - 1) / rows, (r.left - 1) / columns, (r.bottom - 1) / rows, (r.right - 1) / columns};
}
Parts WidePartsOf(const Rect& r) { return PartsOf(r, kWidePartRows, kWidePartColumns); }

// Drops listeners that stopped listening, now and then as a list grows.
template <class List, class Listening>
void Compact(List& list, Listening&& listening) {
  const size_t n = list.size();
  if (n >= 8 && (n & (n - 1)) == 0)
    std::erase_if(list, [&](const auto& l) { return !listening(l.node, l.generation); });
}

std::shared_ptr<Workbook> OpenBook(const Application& app, std::string_view name, std::string_view path) {
  for (const auto& b : app.OpenBooks()->List())
    if (SameName(b->BookName(), name) && (path.empty() || SameName(b->BookPath() + "\\", path))) return b;
  return nullptr;
}

std::shared_ptr<Worksheet> SheetNamed(const Workbook& book, std::string_view name) {
  for (const auto& s : book.SheetList())
    if (SameName(s->SheetName(), name)) return s;
  return nullptr;
}

}  // namespace

// --- SheetCalc.

SheetCalc::SheetCalc(Engine& engine, const std::shared_ptr<Worksheet>& sheet)
    : engine_(engine), weak_(sheet), sheet_(sheet.get()), store_(&sheet->Store()) {}

void SheetCalc::CellsChanged(const Rect& area) { engine_.CellsChanged(*this, area); }

// --- The engine.

Engine::Engine(Application& app) : app_(app) {}
Engine::~Engine() = default;

bool Engine::Automatic() const { return app_.CalculationMode() != xlCalculationManual; }

SheetCalc* Engine::SheetOf(const Worksheet* sheet) const {
  auto found = sheets_.find(sheet);
  return found == sheets_.end() ? nullptr : found->second.get();
}

size_t Engine::FormulaCount() const {
  return size_t(std::count_if(nodes_.begin(), nodes_.end(), [](const Node& n) { return n.home != nullptr; }));
}

void Engine::Attach(const std::shared_ptr<Worksheet>& sheet) {
  if (SheetCalc* old = SheetOf(sheet.get())) {
    // A sheet gone before its place was reused.
    FreeSheetNodes(*old);
    sheets_.erase(sheet.get());
    seenTopology_.clear();
  }
  auto calc = std::make_shared<SheetCalc>(*this, sheet);
  sheet->Store().SetObserver(calc);
  sheets_[sheet.get()] = calc;
  seenTopology_.clear();
}

// --- Linking references and names to sheets.

std::shared_ptr<Workbook> Engine::BookOf(const FormulaRef& reference, SheetCalc& home) const {
  auto book = home.Sheet().Book();
  if (reference.Book().empty()) return book;
  auto open = OpenBook(app_, reference.Book(), reference.Path());
  if (!open && book && SameName(book->BookName(), reference.Book()) && reference.Path().empty()) open = book;
  return open;
}

SheetCalc* Engine::ResolveSheet(const FormulaRef& reference, SheetCalc& home) const {
  if (!reference.Qualified()) return &home;
  auto book = BookOf(reference, home);
  if (!book) return nullptr;
  auto sheet = SheetNamed(*book, reference.Sheet());
  return sheet ? SheetOf(sheet.get()) : nullptr;
}

// The sheets between the two ends in tab order, whichever comes first,
// found by name at each link: a sheet added between them joins.
void Engine::LinkSpan(FormulaRef& reference, SheetCalc& home) const {
  std::vector<SheetCalc*>& span = reference.Link().span;
  span.clear();
  reference.target = nullptr;
  auto book = BookOf(reference, home);
  if (!book) return;
  const auto& list = book->SheetList();
  auto position = [&](std::string_view name) {
    for (size_t i = 0; i < list.size(); ++i)
      if (SameName(list[i]->SheetName(), name)) return std::ptrdiff_t(i);
    return std::ptrdiff_t(-1);
  };
  const std::ptrdiff_t first = position(reference.Sheet()), last = position(reference.LastSheet());
  if (first < 0 || last < 0) return;
  for (std::ptrdiff_t i = std::min(first, last); i <= std::max(first, last); ++i)
    if (SheetCalc* s = SheetOf(list[size_t(i)].get())) span.push_back(s);
  if (!span.empty()) reference.target = span.front();
}

const NameRecord* Engine::ResolveName(const FormulaRef& reference, SheetCalc& home, SheetCalc*& context) const {
  context = &home;
  SheetCalc* from = &home;
  if (reference.Qualified()) {
    auto book = home.Sheet().Book();
    if (reference.Book().empty() && book) {
      if (auto sheet = SheetNamed(*book, reference.Sheet())) from = SheetOf(sheet.get());
      else from = nullptr;
    } else {
      from = nullptr;
    }
    if (!from) {
      // "Book2.xls!Rate": a workbook-level name of an open book.
      auto other = OpenBook(app_, reference.Book().empty() ? reference.Sheet() : reference.Book(), reference.Path());
      if (!other) return nullptr;
      auto record = other->FindName(reference.Name());
      auto first = other->CurrentSheet() ? other->CurrentSheet()
                                         : (other->SheetList().empty() ? nullptr : other->SheetList().front());
      context = first ? SheetOf(first.get()) : nullptr;
      return context ? record.get() : nullptr;
    }
  }
  if (!from) return nullptr;
  auto book = from->Sheet().Book();
  auto record = book ? LookUpName(*book, reference.Name(), &from->Sheet()) : nullptr;
  if (!record) return nullptr;
  // A sheet's own name reads its unqualified references on its sheet.
  context = record->name.find('!') != std::string::npos ? from : &home;
  return record.get();
}

void Engine::Link(Program& program, SheetCalc& home, int depth) {
  for (FormulaRef& reference : program.Refs()) {
    if (reference.Name().empty()) {
      if (!reference.LastSheet().empty()) LinkSpan(reference, home);
      else reference.target = ResolveSheet(reference, home);
      continue;
    }
    reference.linked.reset();
    SheetCalc* context = nullptr;
    const NameRecord* record = ResolveName(reference, home, context);
    if (!record || !context || depth >= kMaxNameDepth || record->refersTo.empty()) continue;
    auto& slot = names_[record][context];
    if (!slot) {
      slot = std::make_unique<NamedProgram>();
      slot->context = context;
      slot->program = Compile(record->refersTo);
      Link(slot->program, *context, depth + 1);
    }
    reference.Link().named = &slot->program;
    reference.Link().context = context;
  }
}

void Engine::CollectPrecedents(const Program& program, std::vector<Area>& out, int depth) const {
  const size_t start = out.size();
  for (const FormulaRef& reference : program.Refs()) {
    if (!reference.Span().empty()) {
      for (SheetCalc* sheet : reference.Span()) out.push_back(Area{sheet, reference.rect});
    } else if (reference.Name().empty()) {
      if (reference.target) out.push_back(Area{reference.target, reference.rect});
    } else if (reference.Named() && depth < kMaxNameDepth) {
      CollectPrecedents(*reference.Named(), out, depth + 1);
    }
  }
  // The range operator reads the cells between its two sides too.
  const auto nodes = program.Nodes();
  const bool ranges = std::any_of(nodes.begin(), nodes.end(), [](const Expr& e) { return e.op == Op::Range; });
  if (!ranges) return;
  const std::vector<Area> own(out.begin() + std::ptrdiff_t(start), out.end());
  for (const Area& a : own) {
    Rect box = a.rect;
    for (const Area& b : own)
      if (b.sheet == a.sheet)
        box = Rect{std::min(box.top, b.rect.top), std::min(box.left, b.rect.left), std::max(box.bottom, b.rect.bottom),
                   std::max(box.right, b.rect.right)};
    const Area spanned{a.sheet, box};
    if (std::find(out.begin() + std::ptrdiff_t(start), out.end(), spanned) == out.end()) out.push_back(spanned);
  }
}

const std::vector<Area>& Engine::PrecedentsOf(uint32_t id) {
  precedents_.clear();
  CollectPrecedents(nodes_[id].program, precedents_, 0);
  return precedents_;
}

// --- Formulas and the cells they read.

uint32_t Engine::NewNode(SheetCalc& sheet, int32_t row, int32_t column, std::string_view text) {
  uint32_t id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    id = uint32_t(nodes_.size());
    nodes_.emplace_back();
  }
  Node& n = nodes_[id];
  n.home = &sheet;
  n.row = row;
  n.column = column;
  n.state = State::Clean;
  n.given = false;
  n.parent = kNone;
  n.textKey = TextKey(text);
  if (offered_ && offeredKey_ == n.textKey) n.program = std::move(*offered_);
  else n.program = Compile(text);
  offered_.reset();
  Link(n.program, sheet, 0);
  sheet.nodeAt_.Set(SheetCalc::Key(row, column), id);
  Register(id);
  if (n.program.IsVolatile()) volatile_.push_back(id);
  return id;
}

void Engine::FreeNode(uint32_t id) {
  Node& n = nodes_[id];
  if (!n.home) return;
  n.home->nodeAt_.Erase(SheetCalc::Key(n.row, n.column));
  ReleaseNode(id);
}

void Engine::ReleaseNode(uint32_t id) {
  Node& n = nodes_[id];
  Unregister(id);
  n.home = nullptr;
  n.state = State::Clean;
  n.textKey = 0;
  n.program = Program{};
  free_.push_back(id);
}

void Engine::FreeSheetNodes(SheetCalc& sheet) {
  for (const auto& [key, id] : sheet.nodeAt_) ReleaseNode(id);
  sheet.nodeAt_.Clear();
}

void Engine::Register(uint32_t id) {
  const Node& n = nodes_[id];
  auto listening = [this](uint32_t node, uint32_t generation) { return Listening(node, generation); };
  const std::vector<Area>& precedents = PrecedentsOf(id);
  std::vector<SheetCalc*>& read = readSheets_;
  read.clear();
  for (const Area& a : precedents) {
    SheetCalc& target = *a.sheet;
    if (std::find(read.begin(), read.end(), &target) == read.end()) {
      read.push_back(&target);
      SheetCalc::Reader reader{id, n.generation, 0, 0};
      for (const Area& b : precedents)
        if (b.sheet == &target) {
          reader.bottom = std::max(reader.bottom, b.rect.bottom);
          reader.right = std::max(reader.right, b.rect.right);
        }
      Compact(target.readers_, listening);
      target.readers_.push_back(reader);
    }
    if (a.rect.Count() == 1) {
      const uint64_t key = SheetCalc::Key(a.rect.top, a.rect.left);
      SheetCalc::FirstReaders* found = target.singles_.Find(key);
      if (!found) {
        target.singles_.Set(key, {{id, n.generation}});
      } else if (!Listening(found->first.node, found->first.generation)) {
        found->first = {id, n.generation};
      } else if (found->second.node == SheetCalc::kNoNode ||
                 !Listening(found->second.node, found->second.generation)) {
        found->second = {id, n.generation};
      } else {
        auto& list = target.moreSingles_.At(key);
        Compact(list, listening);
        list.push_back({id, n.generation});
      }
      continue;
    }
    const Parts p = PartsOf(a.rect);
    if (p.Count() > kFewParts) {
      auto [found, added] = target.groupOf_.try_emplace(a.rect, uint32_t(target.groups_.size()));
      if (added) {
        target.groups_.push_back({a.rect, {}, 0});
        target.IndexGroup(found->second);
      }
      SheetCalc::Group& group = target.groups_[found->second];
      Compact(group.listeners, listening);
      group.listeners.push_back({id, n.generation});
      group.fired = 0;
      continue;
    }
    for (int32_t r = p.top; r <= p.bottom; ++r)
      for (int32_t c = p.left; c <= p.right; ++c) {
        auto& list = target.blocks_[SheetCalc::BlockKey(r, c)];
        Compact(list, listening);
        list.push_back({a.rect, id, n.generation});
      }
  }
}

std::vector<uint32_t> Engine::NodesIn(const SheetCalc& sheet, const Rect& area) const {
  std::vector<uint32_t> ids;
  if (area.Count() < int64_t(sheet.nodeAt_.Size())) {
    for (int32_t r = area.top; r <= area.bottom; ++r)
      for (int32_t c = area.left; c <= area.right; ++c)
        if (const uint32_t* found = sheet.nodeAt_.Find(SheetCalc::Key(r, c))) ids.push_back(*found);
  } else {
    for (const auto& [key, id] : sheet.nodeAt_)
      if (area.Contains(int32_t(key >> 16), int32_t(key & 0xFFFF))) ids.push_back(id);
  }
  return ids;
}

void Engine::FreeNodesIn(SheetCalc& sheet, const Rect& area) {
  for (uint32_t id : NodesIn(sheet, area)) FreeNode(id);
}

void SheetCalc::IndexGroup(uint32_t group) {
  const Rect& rect = groups_[group].rect;
  const Parts p = PartsOf(rect);
  const bool wide = p.Count() > kMaxParts;
  const Parts w = wide ? WidePartsOf(rect) : p;
  auto& index = wide ? groupsIn_ : groupsAt_;
  for (int32_t r = w.top; r <= w.bottom; ++r)
    for (int32_t c = w.left; c <= w.right; ++c) index[BlockKey(r, c)].push_back(group);
}

void SheetCalc::DropIndexes(const Rect& area) {
  if (std::erase_if(indexes_, [&](const auto& entry) { return Intersect(entry.first, area).has_value(); }))
    lastIndexed_ = nullptr, lastIndex_ = nullptr;
}

namespace {

// A number's bits as a key; 0 and -0 are one.
uint64_t NumberKey(double x) { return std::bit_cast<uint64_t>(x + 0.0); }

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

SheetCalc::ColumnIndex SheetCalc::IndexColumn(const Rect& r) const {
  ColumnIndex index;
  Store().WalkCells(r, [&](int32_t row, int32_t, const Cell& cell) {
    if (cell.HasFormula()) return index.usable = false;
    const Value v = FromVariant(cell.value);
    if (v.kind == Kind::Number) index.numbers.emplace_back(v.number, row);
    else if (v.kind == Kind::Text) index.texts.emplace(Lower(v.text), row);
    return true;
  });
  std::sort(index.numbers.begin(), index.numbers.end());
  const auto& n = index.numbers;
  for (size_t i = 0; i < n.size(); ++i) {
    if (i > 0 && n[i - 1].first == n[i].first) continue;  // the first row is kept
    if (std::isnan(n[i].first)) continue;
    size_t next = i + 1;
    while (next < n.size() && n[next].first == n[i].first) ++next;
    const bool alone = (i == 0 || CompareNumbers(n[i - 1].first, n[i].first) != 0) &&
                       (next == n.size() || CompareNumbers(n[next].first, n[i].first) != 0);
    index.exact.Set(NumberKey(n[i].first), {n[i].second, alone});
  }
  return index;
}

const SheetCalc::ColumnIndex* Engine::ExactIndex(const Area& area, bool& empty) {
  empty = false;
  if (!area.sheet || area.rect.left != area.rect.right) return nullptr;
  SheetCalc& sheet = *area.sheet;
  Rect r = area.rect;
  r.bottom = std::min(r.bottom, sheet.LastRow());
  if (r.bottom < r.top) {
    empty = true;
    return nullptr;
  }
  if (!sheet.lastIndexed_ || *sheet.lastIndexed_ != r) {
    auto found = sheet.indexes_.find(r);
    if (found == sheet.indexes_.end()) {
      // Many blocks looked up are as many columns walked: past a few they go.
      constexpr size_t kMostIndexes = 64;
      if (sheet.indexes_.size() >= kMostIndexes) sheet.ClearIndexes();
      found = sheet.indexes_.emplace(r, sheet.IndexColumn(r)).first;
    }
    sheet.lastIndexed_ = &found->first;
    sheet.lastIndex_ = &found->second;
  }
  return sheet.lastIndex_->usable ? sheet.lastIndex_ : nullptr;
}

std::optional<int32_t> Engine::FindExact(const Area& area, const Value& lookup) {
  if (lookup.kind == Kind::Number) return FindExact(area, lookup.number);
  bool empty;
  const SheetCalc::ColumnIndex* index = ExactIndex(area, empty);
  if (empty) return -1;
  if (!index || lookup.kind != Kind::Text) return std::nullopt;
  auto at = index->texts.find(Lower(lookup.text));
  return at == index->texts.end() ? -1 : at->second - area.rect.top;
}

std::optional<int32_t> Engine::FindExact(const Area& area, double x) {
  bool empty;
  const SheetCalc::ColumnIndex* found = ExactIndex(area, empty);
  if (empty) return -1;
  if (!found) return std::nullopt;
  const SheetCalc::ColumnIndex& index = *found;
  if (const auto* exact = std::isnan(x) ? nullptr : index.exact.Find(NumberKey(x)); exact && exact->alone)
    return exact->row - area.rect.top;
  // Compare takes numbers within 15 digits of each other for equal: the
  // first row among those.
  const double reach = std::fabs(x) * 1e-14;
  int32_t best = -1;
  for (auto it = std::lower_bound(index.numbers.begin(), index.numbers.end(), std::pair{x - reach, INT32_MIN});
       it != index.numbers.end() && it->first <= x + reach; ++it)
    if (CompareNumbers(it->first, x) == 0 && (best < 0 || it->second < best)) best = it->second;
  return best < 0 ? -1 : best - area.rect.top;
}

void Engine::CellsChanged(SheetCalc& sheet, const Rect& area) {
  sheet.DropIndexes(area);
  if (suspended_) return;
  edited_ = true;
  if (area.Count() == 1) {
    const Cell* cell = sheet.Store().CellAt(area.top, area.left);
    const uint32_t* found = sheet.nodeAt_.Find(SheetCalc::Key(area.top, area.left));
    const uint32_t old = found ? *found : kNone;
    if (cell) sheet.Grow(area);
    // An array formula keeps the results its file gave it.
    if (cell && cell->HasFormula() && !sheet.Store().IsArrayFormula(area.top, area.left)) {
      uint32_t id = old;
      if (old == kNone || nodes_[old].textKey != TextKey(cell->formula)) {
        if (old != kNone) FreeNode(old);
        id = NewNode(sheet, area.top, area.left, cell->formula);
        if (reading_) return;
      }
      MarkDirty(id);
      return;
    }
    if (old != kNone) FreeNode(old);
    MarkDependents(sheet, area);
    return;
  }
  FreeNodesIn(sheet, area);
  MarkDependents(sheet, area);
}

void Engine::MarkDirty(uint32_t id) {
  Node& n = nodes_[id];
  if (!n.home) return;
  if (n.state == State::Clean) {
    n.state = State::Dirty;
    dirty_.push_back(id);
  }
  MarkDependents(*n.home, Rect{n.row, n.column, n.row, n.column});
}

void Engine::MarkDependents(SheetCalc& start, const Rect& area) {
  struct Work {
    SheetCalc* sheet;
    Rect rect;
  };
  std::vector<Work> work{{&start, area}};
  auto hit = [&](uint32_t node, uint32_t generation) {
    if (!Listening(node, generation)) return;
    Node& d = nodes_[node];
    if (d.state != State::Clean) return;
    d.state = State::Dirty;
    dirty_.push_back(node);
    work.push_back({d.home, Rect{d.row, d.column, d.row, d.column}});
  };
  while (!work.empty()) {
    SheetCalc* const sheet = work.back().sheet;
    const Rect r = work.back().rect;
    work.pop_back();
    if (r.Count() <= 64) {
      for (int32_t row = r.top; row <= r.bottom; ++row)
        for (int32_t column = r.left; column <= r.right; ++column)
          sheet->ForSingles(SheetCalc::Key(row, column), hit);
    } else {
      for (const auto& [key, two] : sheet->singles_)
        if (r.Contains(int32_t(key >> 16), int32_t(key & 0xFFFF))) {
          hit(two.first.node, two.first.generation);
          if (two.second.node != SheetCalc::kNoNode) hit(two.second.node, two.second.generation);
        }
      for (const auto& [key, list] : sheet->moreSingles_)
        if (r.Contains(int32_t(key >> 16), int32_t(key & 0xFFFF)))
          for (const auto& l : list) hit(l.node, l.generation);
    }
    const Parts p = PartsOf(r);
    auto visitPart = [&](const std::vector<SheetCalc::RangeListener>& list) {
      for (const auto& l : list)
        if (Intersect(l.rect, r)) hit(l.node, l.generation);
    };
    if (p.Count() <= int64_t(sheet->blocks_.size())) {
      for (int32_t pr = p.top; pr <= p.bottom; ++pr)
        for (int32_t pc = p.left; pc <= p.right; ++pc)
          if (auto found = sheet->blocks_.find(SheetCalc::BlockKey(pr, pc)); found != sheet->blocks_.end())
            visitPart(found->second);
    } else {
      for (const auto& [key, list] : sheet->blocks_) visitPart(list);
    }
    auto visitGroup = [&](SheetCalc::Group& group) {
      if (group.fired == cleanings_ || !Intersect(group.rect, r)) return;
      for (const auto& l : group.listeners) hit(l.node, l.generation);
      group.fired = cleanings_;
    };
    // The groups by the parts, fine or wide, that r covers; or every group
    // when r covers more parts than there are groups.
    auto visitGroupsBy = [&](const Parts& q, const std::unordered_map<uint64_t, std::vector<uint32_t>>& index) {
      if (q.Count() > int64_t(sheet->groups_.size())) {
        for (auto& group : sheet->groups_) visitGroup(group);
        return;
      }
      for (int32_t pr = q.top; pr <= q.bottom; ++pr)
        for (int32_t pc = q.left; pc <= q.right; ++pc)
          if (auto found = index.find(SheetCalc::BlockKey(pr, pc)); found != index.end())
            for (uint32_t g : found->second) visitGroup(sheet->groups_[g]);
    };
    if (sheet->groups_.empty()) continue;
    visitGroupsBy(p, sheet->groupsAt_);
    visitGroupsBy(WidePartsOf(r), sheet->groupsIn_);
  }
}

std::vector<Engine::Place> Engine::DirectDependents(const Worksheet& sheet, int32_t row, int32_t column) {
  if (!suspended_ && !busy_) Sync();
  std::vector<uint32_t> ids;
  SheetCalc* s = SheetOf(&sheet);
  if (!s) return {};
  auto add = [&](uint32_t node, uint32_t generation) {
    if (Listening(node, generation)) ids.push_back(node);
  };
  s->ForSingles(SheetCalc::Key(row, column), add);
  const Parts p = PartsOf(Rect{row, column, row, column});
  if (auto found = s->blocks_.find(SheetCalc::BlockKey(p.top, p.left)); found != s->blocks_.end())
    for (const auto& l : found->second)
      if (l.rect.Contains(row, column)) add(l.node, l.generation);
  const Parts w = WidePartsOf(Rect{row, column, row, column});
  for (const auto& [index, part] : {std::pair{&s->groupsAt_, p}, std::pair{&s->groupsIn_, w}})
    if (auto found = index->find(SheetCalc::BlockKey(part.top, part.left)); found != index->end())
      for (uint32_t g : found->second)
        if (s->groups_[g].rect.Contains(row, column))
          for (const auto& l : s->groups_[g].listeners) add(l.node, l.generation);
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  std::vector<Place> places;
  places.reserve(ids.size());
  for (uint32_t id : ids) places.push_back({nodes_[id].home->sheet_, nodes_[id].row, nodes_[id].column});
  return places;
}

void Engine::MarkVolatile() {
  std::erase_if(volatile_, [&](uint32_t id) { return !nodes_[id].home || !nodes_[id].program.IsVolatile(); });
  std::sort(volatile_.begin(), volatile_.end());
  volatile_.erase(std::unique(volatile_.begin(), volatile_.end()), volatile_.end());
  for (uint32_t id : volatile_) MarkDirty(id);
}

void Engine::NoteFormulaRead(SheetCalc& sheet, int32_t row, int32_t column, const Cell& cell) {
  // The cell's hint holds while its formula is where it was found; a
  // formula moved, gone or made anew is looked up again.
  uint32_t id = cell.node.Get();
  if (id >= nodes_.size() || nodes_[id].home != &sheet || nodes_[id].row != row || nodes_[id].column != column) {
    const uint32_t* found = sheet.nodeAt_.Find(SheetCalc::Key(row, column));
    id = found ? *found : kNone;
    cell.node.Set(id);
  }
  if (id != kNone && nodes_[id].state != State::Clean) needs_.push_back(id);
}

// --- Calculating.

void Engine::Evaluate(uint32_t id, bool waitForDirty) {
  Node& n = nodes_[id];
  needs_.clear();
  if (n.program.KeepsResult() && n.given) {
    n.state = State::Clean;
    return;
  }
  // Typed, it has no result to keep: #NAME? as a whole, as from Excel
  // without the function.
  Value v = n.program.KeepsResult() ? Value::Err(vba::xlErr::Name)
                                  : Evaluator(*this, n.home, n.row, n.column).Run(n.program);
  ++evaluations_;
  if (waitForDirty && !needs_.empty()) return;
  n.home->Store().SetResult(n.row, n.column, ToVariant(v));
  n.state = needs_.empty() ? State::Clean : State::Dirty;
}

void Engine::CloseCircle(uint32_t from, uint32_t to) {
  uint32_t id = from;
  for (size_t steps = 0; id != kNone && steps <= stack_.size(); ++steps) {
    Node& n = nodes_[id];
    n.home->Store().SetResult(n.row, n.column, vba::Variant(0.0));
    n.state = State::Clean;
    if (id == to) return;
    id = n.parent;
  }
}

void Engine::Recalculate() {
  if (busy_) return;
  busy_ = true;
  ++cleanings_;
  for (size_t i = 0; i < dirty_.size(); ++i) {
    // Each program is a block of its own, mostly out of the cache by the
    // time its turn comes: the ones a few turns ahead are fetched early.
    constexpr size_t kAhead = 16;
    if (i + kAhead < dirty_.size()) nodes_[dirty_[i + kAhead]].program.Prefetch();
    const uint32_t start = dirty_[i];
    if (!nodes_[start].home || nodes_[start].state != State::Dirty) continue;
    nodes_[start].state = State::Queued;
    nodes_[start].parent = kNone;
    stack_.push_back(start);
    while (!stack_.empty()) {
      const uint32_t id = stack_.back();
      Node& n = nodes_[id];
      if (!n.home || n.state == State::Clean) {
        stack_.pop_back();
        continue;
      }
      Evaluate(id, /*waitForDirty=*/true);
      if (n.state == State::Clean) {
        stack_.pop_back();
        continue;
      }
      n.state = State::Waiting;
      for (uint32_t p : needs_) {
        Node& pn = nodes_[p];
        if (pn.state == State::Waiting) {
          CloseCircle(id, p);
          break;
        }
        if (pn.state == State::Clean) continue;
        pn.state = State::Queued;
        pn.parent = id;
        stack_.push_back(p);
      }
    }
  }
  dirty_.clear();
  ++cleanings_;
  busy_ = false;
}

// --- What the application holds.

namespace {

void Append(std::string& out, const void* p) {
  out.append(reinterpret_cast<const char*>(&p), sizeof p);
}

void Append(std::string& out, std::string_view text) {
  const size_t n = text.size();
  out.append(reinterpret_cast<const char*>(&n), sizeof n);
  out.append(text);
}

}  // namespace

bool Engine::Sync() {
  LookAtBooks();
  if (topologyNow_ == seenTopology_ && namesNow_ == seenNames_) return false;
  const bool namesChanged = namesNow_ != seenNames_;
  seenTopology_ = topologyNow_;
  seenNames_ = namesNow_;
  const std::unordered_set<const SheetCalc*> dropped = DropSheetsGone();
  RelinkFormulas(dropped, namesChanged);
  // Kept until now so that no sheet's place is reused while formulas still
  // pointed at it.
  dropped_.clear();
  return namesChanged;
}

void Engine::LookAtBooks() {
  topologyNow_.clear();
  namesNow_.clear();
  for (const auto& book : app_.OpenBooks()->List()) {
    Append(topologyNow_, book.get());
    Append(topologyNow_, book->BookName());
    Append(topologyNow_, book->BookPath());
    for (const auto& sheet : book->SheetList()) {
      Append(topologyNow_, sheet.get());
      Append(topologyNow_, sheet->SheetName());
    }
    for (const auto& record : book->NameList()) {
      Append(namesNow_, record.get());
      Append(namesNow_, record->name);
      Append(namesNow_, record->refersTo);
    }
  }
}

// Sheets deleted, or of books closed, are no longer followed.
std::unordered_set<const SheetCalc*> Engine::DropSheetsGone() {
  std::unordered_set<const SheetCalc*> dropped;
  std::unordered_set<const Workbook*> open;
  for (const auto& book : app_.OpenBooks()->List()) open.insert(book.get());
  for (auto it = sheets_.begin(); it != sheets_.end();) {
    SheetCalc& s = *it->second;
    auto sheet = s.weak_.lock();
    auto book = sheet ? sheet->Book() : nullptr;
    const bool isOpen = book && open.count(book.get());
    if (isOpen) s.seenOpen_ = true;
    if (sheet && (isOpen || !s.seenOpen_)) {
      ++it;
      continue;
    }
    FreeSheetNodes(s);
    dropped.insert(&s);
    dropped_.push_back(std::move(it->second));
    it = sheets_.erase(it);
  }
  return dropped;
}

// Every formula linked again; those reading other cells than before are
// registered again and dirty, and so are those using names when names
// changed.
void Engine::RelinkFormulas(const std::unordered_set<const SheetCalc*>& dropped, bool namesChanged) {
  // The names' old programs last through the loop: what each formula read
  // before is found through them.
  const auto oldNames = std::exchange(names_, {});
  std::vector<Area> before;
  for (uint32_t id = 0; id < nodes_.size(); ++id) {
    Node& n = nodes_[id];
    if (!n.home) continue;
    before = PrecedentsOf(id);
    Link(n.program, *n.home, 0);
    const bool moved = PrecedentsOf(id) != before || std::any_of(before.begin(), before.end(), [&](const Area& a) {
                         return dropped.count(a.sheet) > 0;
                       });
    if (moved) {
      Unregister(id);
      Register(id);
    }
    if (moved || (namesChanged && n.program.UsesNames())) MarkDirty(id);
  }
}

void Engine::Scan(SheetCalc& sheet) {
  sheet.Store().VisitCells(Rect{1, 1, kMaxRows, kMaxColumns}, [&](int32_t row, int32_t column, const Cell& cell) {
    sheet.Grow(Rect{row, column, row, column});
    // What the cell shows is what a formula the engine cannot calculate keeps;
    // an array formula's results are the file's and never calculated.
    if (cell.HasFormula() && !sheet.Store().IsArrayFormula(row, column))
      nodes_[NewNode(sheet, row, column, cell.formula)].given = true;
  });
}

bool Engine::Rebuild() {
  const bool namesChanged = Sync();
  // Formulas the engine cannot calculate keep what their cells show through
  // the rebuild; one typed and not yet calculated shows what it would get.
  for (const Node& n : nodes_)
    if (n.home && n.program.KeepsResult() && !n.given && n.state != State::Clean)
      n.home->Store().SetResult(n.row, n.column, vba::Variant(vba::ErrorValue{vba::xlErr::Name}));
  for (auto& [key, sheet] : sheets_) {
    sheet->ClearIndexes();
    sheet->nodeAt_.Clear();
    sheet->singles_.Clear();
    sheet->moreSingles_.Clear();
    sheet->blocks_.clear();
    sheet->groups_.clear();
    sheet->groupOf_.clear();
    sheet->groupsAt_.clear();
    sheet->groupsIn_.clear();
    sheet->readers_.clear();
    sheet->lastRow_ = sheet->lastColumn_ = 0;
  }
  nodes_.clear();
  free_.clear();
  dirty_.clear();
  volatile_.clear();
  names_.clear();
  for (auto& [key, sheet] : sheets_) Scan(*sheet);
  return namesChanged;
}

// --- Entry points.

void Engine::BeforeRead() {
  if (!Automatic() || suspended_ || busy_) return;
  Sync();
  // Any change of a cell calculates the volatile formulas (OFFSET and
  // INDIRECT read cells no index knows), as Excel does.
  if (dirty_.empty() && (!edited_ || volatile_.empty())) return;
  edited_ = false;
  MarkVolatile();
  Recalculate();
}

void Engine::Calculate() {
  if (suspended_ || busy_) return;
  Sync();
  edited_ = false;
  MarkVolatile();
  Recalculate();
}

void Engine::CalculateFull() {
  if (suspended_ || busy_) return;
  Sync();
  for (uint32_t id = 0; id < nodes_.size(); ++id)
    if (nodes_[id].home && nodes_[id].state == State::Clean) {
      nodes_[id].state = State::Dirty;
      dirty_.push_back(id);
    }
  Recalculate();
}

void Engine::CalculateFullRebuild() {
  if (suspended_ || busy_) return;
  Rebuild();
  CalculateFull();
}

void Engine::KeepResults(const Workbook& book) {
  ++cleanings_;
  for (const auto& sheet : book.SheetList())
    if (SheetCalc* s = SheetOf(sheet.get()))
      for (const auto& [key, id] : s->nodeAt_) {
        nodes_[id].state = State::Clean;
        nodes_[id].given = true;
      }
}

void Engine::CalculateWorkbook(const Workbook& book) {
  if (suspended_ || busy_) return;
  Sync();
  // Every formula of the book is dirty; those of other books reading it are
  // marked from the cells they read.
  std::vector<SheetCalc*> sheets;
  for (const auto& sheet : book.SheetList())
    if (SheetCalc* s = SheetOf(sheet.get())) sheets.push_back(s);
  bool readElsewhere = false;
  // In the order they were entered, a file's order: most formulas find what
  // they read calculated already and are calculated once.
  for (uint32_t id = 0; id < nodes_.size(); ++id) {
    Node& n = nodes_[id];
    if (!n.home || std::find(sheets.begin(), sheets.end(), n.home) == sheets.end()) continue;
    n.given = true;
    if (n.state == State::Clean) {
      n.state = State::Dirty;
      dirty_.push_back(id);
    }
  }
  for (SheetCalc* s : sheets) {
    for (const auto& reader : s->readers_)
      if (Listening(reader.node, reader.generation) &&
          std::find(sheets.begin(), sheets.end(), nodes_[reader.node].home) == sheets.end())
        readElsewhere = true;
  }
  if (readElsewhere)
    for (SheetCalc* s : sheets)
      for (const auto& [key, id] : s->nodeAt_) {
        const Node& n = nodes_[id];
        MarkDependents(*s, Rect{n.row, n.column, n.row, n.column});
      }
  MarkVolatile();
  Recalculate();
}

Engine::Reading::Reading(const Workbook& book) {
  if (auto app = book.App()) {
    engine_ = &app->Calc();
    ++engine_->reading_;
  }
}

Engine::Reading::~Reading() {
  if (!engine_) return;
  if (--engine_->reading_ == 0) engine_->offered_.reset();
}

void Engine::Reading::Offer(std::string_view text, Program program) {
  if (!engine_) return;
  engine_->offered_ = std::move(program);
  engine_->offeredKey_ = TextKey(text);
}

void Engine::SetResult(Worksheet& sheet, int32_t row, int32_t column, const vba::Variant& value) {
  sheet.Store().SetResult(row, column, value);
  SheetCalc* s = SheetOf(&sheet);
  if (!s) return;
  const uint32_t* found = s->nodeAt_.Find(SheetCalc::Key(row, column));
  if (!found) return;
  ++cleanings_;
  nodes_[*found].state = State::Clean;
  nodes_[*found].given = true;
  MarkDependents(*s, Rect{row, column, row, column});
}

void Engine::CalculateEntered(Worksheet& sheet, const std::vector<Rect>& areas) {
  if (Automatic() || suspended_ || busy_) return;
  SheetCalc* s = SheetOf(&sheet);
  if (!s) return;
  Sync();
  ++cleanings_;
  for (const Rect& area : areas) {
    for (uint32_t id : NodesIn(*s, area)) Evaluate(id, /*waitForDirty=*/false);
  }
}

namespace {

// Whether the block reaches the edited lines or past them.
bool ReachesLines(const Rect& r, bool rows, int32_t first) { return (rows ? r.bottom : r.right) >= first; }

// The program's references to the edited sheet moved as their text was.
// False where the text alone says what a reference became (one lost to
// #REF!, one written with a path, whole columns or rows that the edit would
// move): the formula is read again then.
bool FollowLines(Program& program, const SheetCalc* edited, bool rows, bool insert, int32_t first,
                     int32_t count) {
  for (FormulaRef& reference : program.Refs()) {
    if (reference.target != edited || !reference.Name().empty() || !reference.LastSheet().empty()) continue;
    if (!reference.Path().empty()) return false;
    Rect r = reference.rect;
    const bool whole = rows ? r.top == 1 && r.bottom == kMaxRows : r.left == 1 && r.right == kMaxColumns;
    if (!formula::AdjustSpan(rows ? r.top : r.left, rows ? r.bottom : r.right, insert, first, count,
                   rows ? kMaxRows : kMaxColumns))
      return false;
    if (whole && r != reference.rect) return false;
    reference.rect = r;
  }
  return true;
}

// The block after the edit as FollowLines moves a reference to it (one over
// the whole axis stays); nothing when it is lost.
std::optional<Rect> LinesMoved(Rect r, bool rows, bool insert, int32_t first, int32_t count) {
  int32_t& a = rows ? r.top : r.left;
  int32_t& b = rows ? r.bottom : r.right;
  const int32_t max = rows ? kMaxRows : kMaxColumns;
  if (b < first || (a == 1 && b == max)) return r;
  if (!formula::AdjustSpan(a, b, insert, first, count, max)) return std::nullopt;
  return r;
}

// Whether the listeners of the program on the edited sheet, moved by
// ShiftListeners, are those it registers now: every reference it has there
// is plain, and it either followed the lines (followed) or reads a block the
// move leaves where it is. Names, spans of sheets and the range operator are
// registered anew.
bool ShiftedAlike(const Program& program, const SheetCalc* edited, bool rows, bool insert, int32_t first,
                  int32_t count, bool followed) {
  for (const FormulaRef& reference : program.Refs()) {
    if (!reference.Name().empty() || !reference.LastSheet().empty()) return false;
    if (reference.target != edited || followed) continue;
    if (LinesMoved(reference.rect, rows, insert, first, count) != reference.rect) return false;
  }
  const auto nodes = program.Nodes();
  return std::none_of(nodes.begin(), nodes.end(), [](const Expr& e) { return e.op == Op::Range; });
}

}  // namespace

uint64_t Engine::MovedKey(uint64_t key, bool rows, bool insert, int32_t first, int32_t count) {
  const int32_t row = int32_t(key >> 16), column = int32_t(key & 0xFFFF);
  const int32_t line = rows ? row : column;
  if (line < first) return key;
  if (!insert && int64_t(line) < int64_t(first) + count) return NodeIndex::kEmpty;
  const int64_t to = insert ? int64_t(line) + count : int64_t(line) - count;
  if (to > (rows ? kMaxRows : kMaxColumns)) return NodeIndex::kEmpty;
  return rows ? SheetCalc::Key(int32_t(to), column) : SheetCalc::Key(row, int32_t(to));
}

void Engine::ShiftListeners(SheetCalc& s, bool rows, bool insert, int32_t first, int32_t count,
                            std::vector<uint32_t>& again) {
  const int32_t max = rows ? kMaxRows : kMaxColumns;
  auto moved = [&](const Rect& r) { return LinesMoved(r, rows, insert, first, count); };
  auto lost = [&](uint32_t node, uint32_t generation) {
    if (Listening(node, generation)) again.push_back(node);
  };
  auto cellKey = [&](uint64_t key) { return MovedKey(key, rows, insert, first, count); };
  // The single-cell index, the largest, moves beside the rest.
  std::vector<uint32_t> lostSingles;
  auto moveSingles = [&] {
    s.singles_.Rekey([&](uint64_t key, const SheetCalc::FirstReaders& two) {
      const uint64_t to = cellKey(key);
      if (to == NodeIndex::kEmpty)
        for (const SheetCalc::Listener& l : {two.first, two.second})
          if (l.node != SheetCalc::kNoNode && Listening(l.node, l.generation)) lostSingles.push_back(l.node);
      return to;
    });
  };
  std::future<void> singles;
  if (shell::Pieces(s.singles_.Size(), kFormulasPerThread) > 1) singles = shell::Beside(moveSingles);
  else moveSingles();
  s.moreSingles_.Rekey([&](uint64_t key, const std::vector<SheetCalc::Listener>& list) {
    const uint64_t to = cellKey(key);
    if (to == NodeIndex::kEmpty)
      for (const auto& l : list) lost(l.node, l.generation);
    return to;
  });

  // Blocks of few parts: one moved within the parts it covers stays in
  // their lists; any other leaves them and comes back, once, by its new
  // parts. (Those no longer listening go as lists grow, as Register finds
  // them.)
  std::vector<SheetCalc::RangeListener> back;
  auto sameParts = [](const Parts& a, const Parts& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
  };
  for (auto& [key, list] : s.blocks_) {
    size_t kept = 0;
    for (SheetCalc::RangeListener l : list) {
      if ((rows ? l.rect.bottom : l.rect.right) >= first) {
        const Parts p = PartsOf(l.rect);
        const auto r = moved(l.rect);
        if (!r || !sameParts(PartsOf(*r), p)) {
          if (SheetCalc::BlockKey(p.top, p.left) != key) continue;
          if (r) back.push_back({*r, l.node, l.generation});
          else lost(l.node, l.generation);
          continue;
        }
        l.rect = *r;
      }
      list[kept++] = l;
    }
    list.resize(kept);
  }
  std::vector<SheetCalc::RangeListener>* list = nullptr;
  uint64_t listKey = NodeIndex::kEmpty;
  for (const auto& l : back) {
    const Parts p = PartsOf(l.rect);
    if (p.Count() > kFewParts) {
      lost(l.node, l.generation);
      continue;
    }
    for (int32_t r = p.top; r <= p.bottom; ++r)
      for (int32_t c = p.left; c <= p.right; ++c) {
        if (const uint64_t key = SheetCalc::BlockKey(r, c); key != listKey) {
          list = &s.blocks_[key];
          listKey = key;
        }
        list->push_back(l);
      }
  }
  std::erase_if(s.blocks_, [](const auto& entry) { return entry.second.empty(); });

  // Blocks of many parts: the groups move, and are indexed again.
  bool regroup = false;
  for (SheetCalc::Group& g : s.groups_) {
    if ((rows ? g.rect.bottom : g.rect.right) < first) continue;
    regroup = true;
    g.fired = 0;
    if (auto r = moved(g.rect)) {
      g.rect = *r;
      continue;
    }
    for (const auto& l : g.listeners) lost(l.node, l.generation);
    g.listeners.clear();
  }
  if (regroup) {
    s.groupOf_.clear();
    s.groupsAt_.clear();
    s.groupsIn_.clear();
    for (uint32_t i = 0; i < s.groups_.size(); ++i) {
      s.groupOf_.try_emplace(s.groups_[i].rect, i);
      s.IndexGroup(i);
    }
  }

  for (SheetCalc::Reader& reader : s.readers_) {
    int32_t& last = rows ? reader.bottom : reader.right;
    if (last >= first && last != max) last = insert ? std::min(max, last + count) : std::max(first - 1, last - count);
  }
  if (singles.valid()) singles.get();
  again.insert(again.end(), lostSingles.begin(), lostSingles.end());
}

std::vector<Engine::Place> Engine::FindLinesEditReach(const Worksheet& sheet, bool rows, int32_t first) {
  if (begun_) {
    // An edit asked for again before the last ended: its first steps end now.
    begun_->done.wait();
    begun_.reset();
  }
  if (!busy_) Sync();
  reach_.clear();
  reachKnown_ = true;
  SheetCalc* s = SheetOf(&sheet);
  if (!s) return {};
  NewMarks();  // the formulas taken
  std::vector<Place> places;
  // The formulas that move, found by their cells (each once); then those
  // that stay and read the lines.
  const Rect band = rows ? Rect{first, 1, kMaxRows, kMaxColumns} : Rect{1, first, kMaxRows, kMaxColumns};
  s->Store().WalkCells(band, [&](int32_t row, int32_t column, const Cell& cell) {
    if (cell.HasFormula()) places.push_back({&s->Sheet(), row, column, &cell});
    return true;
  });
  // Looked up once all are known, so that the slots ahead are fetched while
  // one is read, and many side by side.
  constexpr size_t kAhead = 16;
  // Each found one is taken where it is (a formula has one cell); a cell
  // holding no formula of the engine's leaves a gap, closed after.
  reach_.resize(places.size(), Reached{kNone, false});
  const size_t pieces = shell::Pieces(places.size(), kFormulasPerThread);
  std::vector<char> gaps(pieces, 0);
  shell::SideBySide(pieces, [&](size_t piece) {
    for (size_t i = places.size() * piece / pieces, end = places.size() * (piece + 1) / pieces; i < end; ++i) {
      if (i + kAhead < end) s->nodeAt_.Prefetch(SheetCalc::Key(places[i + kAhead].row, places[i + kAhead].column));
      if (const uint32_t* found = s->nodeAt_.Find(SheetCalc::Key(places[i].row, places[i].column))) {
        Mark(*found);
        reach_[i].node = *found;
      } else {
        gaps[piece] = 1;
      }
    }
  });
  if (std::find(gaps.begin(), gaps.end(), 1) != gaps.end()) {
    size_t kept = 0;
    for (size_t i = 0; i < places.size(); ++i)
      if (reach_[i].node != kNone) {
        reach_[kept] = reach_[i];
        places[kept++] = places[i];
      }
    places.resize(kept);
    reach_.resize(kept);
  }
  for (const auto& l : s->readers_) {
    if ((rows ? l.bottom : l.right) < first || Marked(l.node) || !Listening(l.node, l.generation)) continue;
    const std::vector<Area>& precedents = PrecedentsOf(l.node);
    if (std::none_of(precedents.begin(), precedents.end(),
                     [&](const Area& a) { return a.sheet == s && ReachesLines(a.rect, rows, first); }))
      continue;
    Mark(l.node);
    reach_.push_back({l.node, true});
    const Node& n = nodes_[l.node];
    places.push_back({n.home->sheet_, n.row, n.column});
  }
  return places;
}

void Engine::LinesEditText(size_t place, bool changed, uint64_t textKey) {
  if (!reachKnown_ || place >= reach_.size()) return;
  Reached& r = reach_[place];
  r.told = changed ? Reached::Told::Changed : Reached::Told::Same;
  if (changed) r.textKey = textKey;
}

void Engine::MoveFormulas(SheetCalc& edited, const std::vector<Reached>& reach, bool rows, bool insert, int32_t first,
                          int32_t count, bool shift) {
  constexpr size_t kAhead = 16;
  auto at = [&](Node& n) -> int32_t& { return rows ? n.row : n.column; };
  // The moved formulas leave their places before any takes a new one.
  std::vector<uint32_t> moved;
  NewMarks();  // the moved formulas
  for (size_t i = 0; i < reach.size(); ++i) {
    const Reached& r = reach[i];
    if (i + kAhead < reach.size()) __builtin_prefetch(&nodes_[reach[i + kAhead].node]);
    Node& n = nodes_[r.node];
    if (!n.home || n.home != &edited || at(n) < first) continue;
    if (!insert && at(n) < first + count) {
      FreeNode(r.node);
      continue;
    }
    if (!shift) edited.nodeAt_.Erase(SheetCalc::Key(n.row, n.column));
    at(n) += insert ? count : -count;
    moved.push_back(r.node);
    Mark(r.node);
  }
  if (insert) {
    int32_t& last = rows ? edited.lastRow_ : edited.lastColumn_;
    if (last >= first) last = std::min(rows ? kMaxRows : kMaxColumns, last + count);
  }
  if (!shift)
    for (uint32_t id : moved) edited.nodeAt_.Set(SheetCalc::Key(nodes_[id].row, nodes_[id].column), id);
}

void Engine::MoveIndexes(SheetCalc& edited, bool rows, bool insert, int32_t first, int32_t count,
                         std::vector<uint32_t>& again, std::future<void>& nodes, std::future<void>& listeners) {
  auto moveNodes = [&edited, rows, insert, first, count] {
    edited.nodeAt_.Rekey([&](uint64_t key, uint32_t) { return MovedKey(key, rows, insert, first, count); });
  };
  auto moveListeners = [this, &edited, rows, insert, first, count, &again] {
    ShiftListeners(edited, rows, insert, first, count, again);
  };
  if (shell::Pieces(edited.nodeAt_.Size(), kFormulasPerThread) > 1) {
    nodes = shell::Beside(moveNodes);
    listeners = shell::Beside(moveListeners);
  } else {
    moveNodes();
    moveListeners();
  }
}

std::vector<Engine::Place> Engine::LinesEditReach(const Worksheet& sheet, bool rows, bool insert, int32_t first,
                                                  int32_t count) {
  std::vector<Place> places = FindLinesEditReach(sheet, rows, first);
  SheetCalc* s = SheetOf(&sheet);
  if (!s || reach_.size() * 4 < s->nodeAt_.Size() + s->readers_.size() ||
      shell::Pieces(s->nodeAt_.Size(), kFormulasPerThread) < 2)
    return places;
  // Nothing the edit does before it ends reads what moves here.
  auto begun = std::make_unique<Begun>();
  begun->sheet = s;
  begun->rows = rows, begun->insert = insert, begun->first = first, begun->count = count;
  Begun* b = begun.get();
  b->done = shell::Beside([this, s, b, rows, insert, first, count] {
    MoveFormulas(*s, reach_, rows, insert, first, count, true);
    std::future<void> nodes, listeners;
    MoveIndexes(*s, rows, insert, first, count, b->again, nodes, listeners);
    if (nodes.valid()) nodes.get();
    if (listeners.valid()) listeners.get();
  });
  begun_ = std::move(begun);
  return places;
}

void Engine::EndLinesEdit(Worksheet& sheet, bool rows, bool insert, int32_t first, int32_t count, bool completed) {
  --suspended_;
  SheetCalc* edited = SheetOf(&sheet);
  const bool asBegun = !begun_ || (begun_->sheet == edited && begun_->rows == rows && begun_->insert == insert &&
                                   begun_->first == first && begun_->count == count);
  if (!reachKnown_ || !edited || !completed || !asBegun) {
    // What was begun ends first; the formulas it moved are where the edit puts them.
    const bool moved = begun_ != nullptr;
    if (begun_) {
      begun_->done.wait();
      begun_.reset();
    }
    EndLinesEditByRebuild(edited, rows, insert, first, count, moved);
    return;
  }
  reachKnown_ = false;
  // How far ahead the passes over the formulas fetch what they read next.
  constexpr size_t kAhead = 16;
  // Joined before the formulas' reach is taken: what was begun reads it.
  std::unique_ptr<Begun> begun = std::move(begun_);
  if (begun) begun->done.wait();
  const std::vector<Reached> reach = std::move(reach_);
  reach_.clear();
  // Where the edit moves much of the sheet, its indexes move in one pass,
  // and only the formulas they cannot follow are registered again.
  std::vector<uint32_t> again;
  std::future<void> nodes, listeners;
  bool shift;
  if (begun) {
    begun->done.get();
    shift = true;
    again = std::move(begun->again);
  } else {
    shift = reach.size() * 4 >= edited->nodeAt_.Size() + edited->readers_.size();
    MoveFormulas(*edited, reach, rows, insert, first, count, shift);
    // The indexes move beside what follows, which reads none of them.
    if (shift) MoveIndexes(*edited, rows, insert, first, count, again, nodes, listeners);
  }
  // Formulas whose text followed the cells follow them too, read again only
  // where their text alone tells what they became. Dirty: the moved formulas
  // (one may read its own place, as a line of a block does), those whose
  // text changed and those that read moved cells. The readers of a moved
  // formula are among those; the others' readers are marked from them.
  std::vector<uint32_t> stays;
  auto dirty = [&](uint32_t id, Node& n, std::vector<uint32_t>& dirtied, std::vector<uint32_t>& staying) {
    if (n.state == State::Clean) {
      n.state = State::Dirty;
      dirtied.push_back(id);
    }
    if (!Marked(id)) staying.push_back(id);
  };
  // The formulas given a new text: whether their references followed the
  // lines, and where the indexes moved in one pass, those that did are
  // settled then and there. Each hangs on its own program alone, so many are
  // looked at side by side, a piece keeping its own lists, joined in order.
  enum class Seen : uint8_t { No, Lost, Followed, Settled };
  std::vector<Seen> seen(reach.size(), Seen::No);
  struct Lists {
    std::vector<uint32_t> dirty, again, volatiles, stays;
  };
  const size_t pieces = shell::Pieces(reach.size(), kFormulasPerThread);
  std::vector<Lists> lists(pieces);
  shell::SideBySide(pieces, [&](size_t piece) {
    Lists& out = lists[piece];
    for (size_t i = reach.size() * piece / pieces, end = reach.size() * (piece + 1) / pieces; i < end; ++i) {
      const Reached& r = reach[i];
      if (i + kAhead < end) __builtin_prefetch(&nodes_[reach[i + kAhead].node]);
      if (r.told != Reached::Told::Changed) continue;
      Node& n = nodes_[r.node];
      if (!n.home || n.textKey == r.textKey) continue;
      if (!FollowLines(n.program, edited, rows, insert, first, count)) {
        seen[i] = Seen::Lost;
        continue;
      }
      if (!shift) {
        seen[i] = Seen::Followed;
        continue;
      }
      n.textKey = r.textKey;
      if (!ShiftedAlike(n.program, edited, rows, insert, first, count, true)) out.again.push_back(r.node);
      if (n.program.IsVolatile()) out.volatiles.push_back(r.node);
      dirty(r.node, n, out.dirty, out.stays);
      seen[i] = Seen::Settled;
    }
  });
  if (nodes.valid()) nodes.get();
  if (listeners.valid()) listeners.get();
  for (const Lists& l : lists) {
    dirty_.insert(dirty_.end(), l.dirty.begin(), l.dirty.end());
    again.insert(again.end(), l.again.begin(), l.again.end());
    volatile_.insert(volatile_.end(), l.volatiles.begin(), l.volatiles.end());
    stays.insert(stays.end(), l.stays.begin(), l.stays.end());
  }
  for (size_t i = 0; i < reach.size(); ++i) {
    if (seen[i] == Seen::Settled) continue;
    const Reached& r = reach[i];
    if (i + kAhead < reach.size()) __builtin_prefetch(&nodes_[reach[i + kAhead].node]);
    Node& n = nodes_[r.node];
    if (!n.home) continue;
    const Cell* cell = nullptr;
    uint64_t key = r.textKey;
    if (r.told != Reached::Told::Changed) {
      if (r.told == Reached::Told::Nothing) {
        cell = n.home->Store().CellAt(n.row, n.column);
        if (!cell || !cell->HasFormula()) {
          FreeNode(r.node);
          continue;
        }
      }
      key = cell ? TextKey(cell->formula) : n.textKey;
    }
    if (key == n.textKey) {
      if (shift && !ShiftedAlike(n.program, edited, rows, insert, first, count, false)) again.push_back(r.node);
      if (r.reads || Marked(r.node)) dirty(r.node, n, dirty_, stays);
      continue;
    }
    n.textKey = key;
    const bool followed =
        seen[i] != Seen::No ? seen[i] == Seen::Followed : FollowLines(n.program, edited, rows, insert, first, count);
    if (!followed) {
      if (!cell) cell = n.home->Store().CellAt(n.row, n.column);
      if (!cell || !cell->HasFormula()) {
        FreeNode(r.node);
        continue;
      }
      n.program = Compile(cell->formula);
      Link(n.program, *n.home, 0);
    }
    if (!shift) {
      Unregister(r.node);
      Register(r.node);
    } else if (!followed || !ShiftedAlike(n.program, edited, rows, insert, first, count, true)) {
      again.push_back(r.node);
    }
    if (n.program.IsVolatile()) volatile_.push_back(r.node);
    dirty(r.node, n, dirty_, stays);
  }
  std::sort(again.begin(), again.end());
  again.erase(std::unique(again.begin(), again.end()), again.end());
  for (uint32_t id : again)
    if (nodes_[id].home) {
      Unregister(id);
      Register(id);
    }
  std::sort(stays.begin(), stays.end());
  stays.erase(std::unique(stays.begin(), stays.end()), stays.end());
  for (uint32_t id : stays) {
    const Node& n = nodes_[id];
    if (n.home) MarkDependents(*n.home, Rect{n.row, n.column, n.row, n.column});
  }
  // Names follow the cells as formulas do; those reading them are linked again.
  Sync();
}

void Engine::EndLinesEditByRebuild(const SheetCalc* edited, bool rows, bool insert, int32_t first, int32_t count,
                                   bool moved) {
  reachKnown_ = false;
  reach_.clear();
  // Where the dirty formulas are after the edit.
  std::vector<Place> dirty;
  for (const Node& n : nodes_) {
    if (!n.home || n.state == State::Clean) continue;
    Place p{n.home->sheet_, n.row, n.column};
    int32_t& at = rows ? p.row : p.column;
    if (n.home == edited && at >= first && !moved) {
      if (insert) at += count;
      else if (at < first + count) continue;
      else at -= count;
    }
    dirty.push_back(p);
  }
  // Names follow the cells as formulas do.
  const bool namesChanged = Rebuild();
  for (const Place& p : dirty)
    if (auto s = sheets_.find(p.sheet); s != sheets_.end())
      if (const uint32_t* found = s->second->nodeAt_.Find(SheetCalc::Key(p.row, p.column)))
        MarkDirty(*found);
  // Formulas reading cells that moved, came or went, and those left with #REF!.
  for (uint32_t id = 0; id < nodes_.size(); ++id) {
    const Node& n = nodes_[id];
    if (!n.home) continue;
    const Cell* cell = n.home->Store().CellAt(n.row, n.column);
    bool affected = (cell && cell->formula.Text().find("#REF!") != std::string::npos) ||
                    (namesChanged && n.program.UsesNames());
    for (const Area& a : PrecedentsOf(id))
      if (a.sheet == edited && (rows ? a.rect.bottom : a.rect.right) >= first) affected = true;
    if (affected) MarkDirty(id);
  }
}

}  // namespace calc
}  // namespace excel
