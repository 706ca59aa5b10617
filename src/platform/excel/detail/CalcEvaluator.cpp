/*
 * Walks a compiled formula's tree of nodes and turns it into one value. Run starts at the root,
 * and Eval picks the work by each node's operator, calling itself for the operands. References
 * stay references on the way up, so that range operators and functions can use them as such, until
 * Deref, Operand or ToMatrix reads cells. Operators end in ScalarOp or UnaryOp, once for a plain
 * value or once per item when arrayMode_ is on. Errors travel as ordinary values. Leaf, TruthLeaf
 * and Run also take numbers straight from stored cells, and must then tell the engine of the read
 * themselves.
 */
#include "platform/excel/detail/CalcEvaluator.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/excel/detail/CalcEngine.h"
#include "platform/excel/detail/CalcFunctions.h"
#include "platform/excel/detail/Entry.h"
#include "platform/vba/Convert.h"

namespace excel::calc {

namespace {

// Names may refer to names; deeper than this is taken for a loop.
constexpr int kMaxDepth = 16;

Value NotAvailable() { return Value::Err(vba::xlErr::NA); }

// Folds case byte by byte, so the order is that of the lower-case bytes, and a text that is the
// start of a longer one sorts first: "ab" before "ABC".
int CompareText(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int x = std::tolower(static_cast<unsigned char>(a[i]));
    const int y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Numbers 0, texts 1, the rest 2. Compare settles empty cells before it asks for a rank.
int Rank(Kind k) { return k == Kind::Number ? 0 : k == Kind::Text ? 1 : 2; }

bool IsArithmetic(Op op) {
  return op == Op::Add || op == Op::Subtract || op == Op::Multiply || op == Op::Divide || op == Op::Power;
}

Value Arithmetic(Op op, double x, double y) {
  switch (op) {
    case Op::Add:
    case Op::Subtract: {
      // Worked through: x = 0.30000000000000004 and y = 0.3 leave about 5.6e-17, under the limit
      // of 3e-16, so the result is 0. The limit grows with the larger operand, so a small
      // difference of small numbers is kept.
      const double r = op == Op::Add ? x + y : x - y;
      // What is left of cancelling digits is 0, as Excel has 0.1+0.2-0.3.
      if (r != 0 && std::fabs(r) <= std::max(std::fabs(x), std::fabs(y)) * 1e-15) return Value::Num(0);
      return NumberResult(r);
    }
    case Op::Multiply: return NumberResult(x * y);
    case Op::Divide:
      if (y == 0) return Value::Err(vba::xlErr::Div0);
      return NumberResult(x / y);
    case Op::Power:
      // std::pow would give 1 for 0^0, so this case has to be caught before the call.
      if (x == 0 && y == 0) return Value::Err(vba::xlErr::Num);
      // The division error must be chosen here: an infinity from std::pow would come out of
      // NumberResult as #NUM! instead.
      if (x == 0 && y < 0) return Value::Err(vba::xlErr::Div0);
      // A negative base takes whole exponents only: (-2)^3 is -8, while (-4)^0.5 is #NUM!.
      if (x < 0 && y != std::floor(y)) return Value::Err(vba::xlErr::Num);
      return NumberResult(std::pow(x, y));
    default: return Value::Err(vba::xlErr::Value);
  }
}

// Relies on the order of Op's enumerators: the six comparisons must stay together, with Equal
// first and GreaterEqual last.
bool IsComparison(Op op) { return op >= Op::Equal && op <= Op::GreaterEqual; }

// Whether a comparison holds for Compare's c.
bool Holds(Op op, int c) {
  switch (op) {
    case Op::Equal: return c == 0;
    case Op::NotEqual: return c != 0;
    case Op::Less: return c < 0;
    case Op::Greater: return c > 0;
    case Op::LessEqual: return c <= 0;
    default: return c >= 0;
  }
}

Value Comparison(Op op, int c) {
  if (!IsComparison(op)) return Value::Err(vba::xlErr::Value);
  return Value::Bool(Holds(op, c));
}

// Both operands must be single values by now; Binary and Elementwise see to that.
Value ScalarOp(Op op, const Value& a, const Value& b) {
  if (a.kind == Kind::Number && b.kind == Kind::Number && IsArithmetic(op)) return Arithmetic(op, a.number, b.number);
  // Errors are returned before any coercion, the left one first: "abc"+#N/A gives #N/A, not the
  // #VALUE! that converting "abc" would give.
  if (a.IsError()) return a;
  if (b.IsError()) return b;
  if (IsArithmetic(op)) {
    Number x = ToNumber(a);
    if (x.error) return *x.error;
    Number y = ToNumber(b);
    if (y.error) return *y.error;
    return Arithmetic(op, x.value, y.value);
  }
  if (op == Op::Concat) {
    Text x = ToText(a);
    if (x.error) return *x.error;
    Text y = ToText(b);
    if (y.error) return *y.error;
    return Value::Str(x.value + y.value);
  }
  return Comparison(op, Compare(a, b));
}

Value UnaryOp(Op op, const Value& v) {
  if (v.IsError()) return v;
  Number n = ToNumber(v);
  if (n.error) return *n.error;
  // Negating 0 gives -0.0, which NumberResult turns back into 0.
  return NumberResult(op == Op::Negate ? -n.value : n.value / 100);
}

// A reference to more than one sheet (Jan:Dec!B5), told without reaching
// for the list most references lack.
bool SpansSheets(const FormulaRef& reference) { return reference.linked && reference.linked->span.size() > 1; }

// A one-item array or a single cell does not count, so it takes the Deref path even in array mode.
// Several areas count whatever their size.
bool Many(const Value& v) {
  if (v.kind == Kind::Array) return v.array->rows * v.array->columns > 1;
  return v.kind == Kind::Ref && (v.more || v.area.rect.Count() > 1);
}

}  // namespace

// --- Coercions.

// No negative zero: Excel has none.
Value NumberResult(double d) { return std::isfinite(d) ? Value::Num(d + 0.0) : Value::Err(vba::xlErr::Num); }

// A text is read by the same ReadEntry that tells constants from other entries, so one that reads
// as a date gives its serial number. An entry marked with an apostrophe is refused, as it was
// meant to stay text.
Number ToNumber(const Value& v) {
  switch (v.kind) {
    case Kind::Number: return {v.number, {}};
    case Kind::Boolean: return {v.boolean ? 1.0 : 0.0, {}};
    case Kind::Empty: return {0, {}};
    case Kind::Error: return {0, v};
    case Kind::Text: {
      const Entry e = ReadEntry(v.text);
      if (e.kind == Entry::Kind::Constant && (e.value.IsNumber() || e.value.IsDate()) && !e.apostrophe)
        return {e.value.IsDate() ? e.value.AsDate().serial : e.value.AsDouble(), {}};
      return {0, Value::Err(vba::xlErr::Value)};
    }
    default: return {0, Value::Err(vba::xlErr::Value)};
  }
}

Text ToText(const Value& v) {
  switch (v.kind) {
    case Kind::Text: return {v.text, {}};
    case Kind::Number: return {vba::CStr(vba::Variant(v.number)), {}};
    case Kind::Boolean: return {v.boolean ? "TRUE" : "FALSE", {}};
    case Kind::Empty: return {"", {}};
    case Kind::Error: return {"", v};
    default: return {"", Value::Err(vba::xlErr::Value)};
  }
}

// Text passes only as the words TRUE and FALSE in any case; "1" gives #VALUE!, though the number 1
// is true.
Logical ToLogical(const Value& v) {
  switch (v.kind) {
    case Kind::Boolean: return {v.boolean, {}};
    case Kind::Number: return {v.number != 0, {}};
    case Kind::Empty: return {false, {}};
    case Kind::Error: return {false, v};
    case Kind::Text:
      if (CompareText(v.text, "TRUE") == 0) return {true, {}};
      if (CompareText(v.text, "FALSE") == 0) return {false, {}};
      return {false, Value::Err(vba::xlErr::Value)};
    default: return {false, Value::Err(vba::xlErr::Value)};
  }
}

// Errors must be taken out first, as ScalarOp does: here they would rank with Booleans and be
// compared by their boolean field. Kinds are not converted to each other, so 10 against "2" gives
// -1, a number being below any text.
int Compare(const Value& a, const Value& b) {
  if (a.kind == Kind::Empty && b.kind == Kind::Empty) return 0;
  if (a.kind == Kind::Empty) {
    // The empty side becomes the other side's kind, so the second call has no empty operand and
    // the recursion ends there. An empty cell therefore equals 0, "" and FALSE alike.
    if (b.kind == Kind::Number) return Compare(Value::Num(0), b);
    if (b.kind == Kind::Text) return Compare(Value::Str(""), b);
    return Compare(Value::Bool(false), b);
  }
  if (b.kind == Kind::Empty) return -Compare(b, a);
  if (Rank(a.kind) != Rank(b.kind)) return Rank(a.kind) < Rank(b.kind) ? -1 : 1;
  switch (a.kind) {
    case Kind::Number: return CompareNumbers(a.number, b.number);
    case Kind::Text: return CompareText(a.text, b.text);
    default: return a.boolean == b.boolean ? 0 : (a.boolean ? 1 : -1);
  }
}

// Equal to 15 significant digits, as Excel compares.
int CompareNumbers(double a, double b) {
  // The exact test comes first because two equal infinities differ by NaN, which would fail the
  // tolerance. 1e16 and 1e16+2 count as equal, as 2 is under the limit of about 10. Near values
  // can each equal the next while the two ends differ, so this is no strict order for sorting.
  if (a == b || std::fabs(a - b) <= std::max(std::fabs(a), std::fabs(b)) * 1e-15) return 0;
  return a < b ? -1 : 1;
}

// --- The evaluator.

Value Evaluator::Run(const Program& program) {
  Value v = Eval(program, program.Root());
  // A single cell holding a number (INDEX's usual result) is read into v.
  if (v.kind == Kind::Ref && !v.more && v.area.sheet && v.area.rect.Count() == 1) {
    const Rect& r = v.area.rect;
    // When the cell holds no number, v.kind is still Ref, so the general path below reads it again
    // in full.
    if (const Cell* cell = StoredCell(*v.area.sheet, r.top, r.left); cell && NumberOf(cell->value, v.number)) {
      // The value was taken without engine_.Read, so the read has to be reported here.
      engine_.NoteRead(*v.area.sheet, r.top, r.left, *cell);
      v.kind = Kind::Number;
      return v;
    }
  }
  if (v.kind == Kind::Ref || v.kind == Kind::Array) v = Deref(v);
  // A formula that only points at an empty cell shows 0. This waits until the end because
  // operators and functions treat empty differently from 0.
  if (v.kind == Kind::Empty) v = Value::Num(0);
  return v;
}

Value Evaluator::Eval(const Program& program, uint32_t node) {
  const Expr& e = program.Nodes()[node];
  switch (e.op) {
    case Op::Constant:
      switch (e.b) {
        // For a constant, e.b tells where the value is kept: e.a is an index into the numbers, the
        // truth value, the error code itself, or an index into the constants.
        case kInNumbers: return Value::Num(program.Numbers()[e.a]);
        case kBoolean: return Value::Bool(e.a != 0);
        case kError: return Value::Err(int32_t(e.a));
        default: return program.Constants()[e.a];
      }
    case Op::Array: return program.Constants()[e.a];
    case Op::Missing: return Value{};
    case Op::Ref: {
      const FormulaRef& reference = program.Refs()[e.a];
      if (!reference.target) return Value::Err(vba::xlErr::Ref);
      if (SpansSheets(reference)) {
        // One area per sheet, all with the same rectangle. Deref gives #VALUE! for several areas,
        // so such a reference is of use only to a caller that takes areas.
        std::vector<Area> areas;
        for (SheetCalc* sheet : reference.Span()) areas.push_back(Area{sheet, reference.rect});
        return Value::Areas(std::move(areas));
      }
      return Value::RefTo(reference.target, reference.rect);
    }
    case Op::Name: return NameValue(program.Refs()[e.a]);
    case Op::Implicit: return Deref(Eval(program, e.a));
    case Op::Negate:
    case Op::Percent: return Unary(e.op, Eval(program, e.a));
    case Op::Range: return RangeOf(Eval(program, e.a), Eval(program, e.b));
    case Op::Intersect: return IntersectionOf(Eval(program, e.a), Eval(program, e.b));
    case Op::Union: return UnionOf(Eval(program, e.a), Eval(program, e.b));
    case Op::Call: {
      const Function& f = FunctionAt(e.function);
      if (e.b < f.minArgs || e.b > f.maxArgs) return Value::Err(vba::xlErr::Value);
      // Args gets the child nodes and this evaluator rather than finished values, so nothing is
      // evaluated before the function is called.
      Args args(*this, program, program.Kids().data() + e.a, e.b, f.threeD);
      // If array mode is already on, the call leaves it alone. Otherwise a nested call would
      // switch it off for the rest of the outer function's arguments.
      if (!f.arrayArgs || arrayMode_) return f.call(args);
      arrayMode_ = true;
      Value v = f.call(args);
      arrayMode_ = false;
      return v;
    }
    case Op::UnknownCall: return Value::Err(vba::xlErr::Name);
    default: {
      // Numbers on both sides, the most common operands, need no values.
      double x, y;
      // Concat is left out because it needs texts. An empty cell read as 0 is right here, since
      // the other side is a number or empty too, and Compare would give the same answer.
      if ((IsArithmetic(e.op) || IsComparison(e.op)) && NumberLeaf(program, e.a, x) && NumberLeaf(program, e.b, y))
        return IsArithmetic(e.op) ? Arithmetic(e.op, x, y) : Comparison(e.op, CompareNumbers(x, y));
      const Value a = Operand(program, e.a);
      const Value b = Operand(program, e.b);
      return Binary(e.op, a, b);
    }
  }
}

// Saves building a reference only to reduce it. Blocks, references to several sheets and missing
// targets go through Eval, which keeps the block whole for array mode or gives the error.
Value Evaluator::Operand(const Program& program, uint32_t node) {
  const Expr& e = program.Nodes()[node];
  if (e.op == Op::Ref) {
    const FormulaRef& reference = program.Refs()[e.a];
    const Rect& r = reference.rect;
    if (reference.target && r.Count() == 1 && !SpansSheets(reference))
      return CellAt(Area{reference.target, r}, r.top, r.left);
  }
  return Eval(program, node);
}

// None means the caller must take the general path, not that there is an error; out is then not to
// be used. Empty is kept apart from Number so that NumberIn can refuse what NumberLeaf accepts as
// 0.
Evaluator::LeafIs Evaluator::Leaf(const Program& program, uint32_t node, double& out) {
  const Expr& e = program.Nodes()[node];
  if (e.op == Op::Constant) {
    if (e.b != kInNumbers) return LeafIs::None;
    out = program.Numbers()[e.a];
    return LeafIs::Number;
  }
  if (e.op != Op::Ref) return LeafIs::None;
  const FormulaRef& reference = program.Refs()[e.a];
  const Rect& r = reference.rect;
  if (!reference.target || r.Count() != 1 || SpansSheets(reference)) return LeafIs::None;
  const Cell* cell = StoredCell(*reference.target, r.top, r.left);
  if (!cell) {
    out = 0;
    return LeafIs::Empty;
  }
  if (!NumberOf(cell->value, out)) return LeafIs::None;
  // Reported only once the number is really used; on None the general path makes its own read.
  engine_.NoteRead(*reference.target, r.top, r.left, *cell);
  return LeafIs::Number;
}

bool Evaluator::TruthLeaf(const Program& program, uint32_t node, bool& out) {
  const Expr& e = program.Nodes()[node];
  double x, y;
  if (IsComparison(e.op)) {
    // A comparison with any other operand is given up at once, as texts, Booleans and errors need
    // Compare or error propagation.
    if (!NumberLeaf(program, e.a, x) || !NumberLeaf(program, e.b, y)) return false;
    out = Holds(e.op, CompareNumbers(x, y));
    return true;
  }
  if (e.op == Op::Constant && e.b == kBoolean) {
    out = e.a != 0;
    return true;
  }
  if (!NumberLeaf(program, node, x)) return false;
  out = x != 0;
  return true;
}

// Looks only at the node and reads no cell. A name or a range operator may also yield a block, but
// that takes Eval.
bool Evaluator::Reference(const Program& program, uint32_t node, Area& out) const {
  const Expr& e = program.Nodes()[node];
  if (e.op != Op::Ref) return false;
  const FormulaRef& reference = program.Refs()[e.a];
  if (!reference.target || SpansSheets(reference)) return false;
  out = Area{reference.target, reference.rect};
  return true;
}

// Outside array mode a block is first cut to one value by Deref, so -A1:A3 gives a single number.
Value Evaluator::Unary(Op op, const Value& v) {
  if (arrayMode_ && Many(v)) {
    Matrix m = ToMatrix(v);
    for (Value& item : m.items) item = UnaryOp(op, item);
    return Value::ArrayOf(std::make_shared<const Matrix>(std::move(m)));
  }
  return UnaryOp(op, Deref(v));
}

Value Evaluator::Binary(Op op, const Value& a, const Value& b) {
  // Either side having many items is enough; the other is stretched to fit by Elementwise.
  if (arrayMode_ && (Many(a) || Many(b))) return Elementwise(op, a, b);
  // One value is used as it is, without a copy.
  auto one = [](const Value& v) { return v.kind != Kind::Ref && v.kind != Kind::Array; };
  if (one(a) && one(b)) return ScalarOp(op, a, b);
  return ScalarOp(op, Deref(a), Deref(b));
}

Value Evaluator::Elementwise(Op op, const Value& a, const Value& b) {
  const Matrix x = ToMatrix(a), y = ToMatrix(b);
  // A length of 1 takes the other's length, else the longer wins: 3x1 with 1x4 gives 3x4, and 2
  // rows with 3 rows give 3, the last of them #N/A.
  auto size = [](int32_t p, int32_t q) { return p == 1 ? q : q == 1 ? p : std::max(p, q); };
  Matrix out(size(x.rows, y.rows), size(x.columns, y.columns));
  // A single row or column stretches; past the end of a shorter one is #N/A.
  auto item = [](const Matrix& m, int32_t r, int32_t c) -> Value {
    const int32_t i = m.rows == 1 ? 0 : r, j = m.columns == 1 ? 0 : c;
    if (i >= m.rows || j >= m.columns) return NotAvailable();
    return m.At(i, j);
  };
  for (int32_t r = 0; r < out.rows; ++r)
    for (int32_t c = 0; c < out.columns; ++c) out.At(r, c) = ScalarOp(op, item(x, r, c), item(y, r, c));
  return Value::ArrayOf(std::make_shared<const Matrix>(std::move(out)));
}

Value Evaluator::RangeOf(const Value& a, const Value& b) {
  if (a.IsError()) return a;
  if (b.IsError()) return b;
  if (!a.IsRef() || !b.IsRef()) return Value::Err(vba::xlErr::Value);
  // The result is the smallest block that covers every area of both sides, gaps included: A1:B2
  // with D4 gives A1:D4. Areas on another sheet make it #VALUE!.
  Rect box = a.area.rect;
  SheetCalc* sheet = a.area.sheet;
  for (const Value* v : {&a, &b})
    for (const Area& area : v->AreaList()) {
      if (area.sheet != sheet) return Value::Err(vba::xlErr::Value);
      box = Rect{std::min(box.top, area.rect.top), std::min(box.left, area.rect.left),
                 std::max(box.bottom, area.rect.bottom), std::max(box.right, area.rect.right)};
    }
  return Value::RefTo(sheet, box);
}

Value Evaluator::IntersectionOf(const Value& a, const Value& b) {
  if (a.IsError()) return a;
  if (b.IsError()) return b;
  if (!a.IsRef() || !b.IsRef()) return Value::Err(vba::xlErr::Value);
  // Each area of one side is met with each of the other, so A1:C3 with B2:D5 leaves B2:C3. Areas
  // on different sheets never meet, and nothing in common is #NULL!.
  std::vector<Area> common;
  for (const Area& x : a.AreaList())
    for (const Area& y : b.AreaList())
      if (x.sheet == y.sheet)
        if (auto r = Intersect(x.rect, y.rect)) common.push_back(Area{x.sheet, *r});
  if (common.empty()) return Value::Err(vba::xlErr::Null);
  return Value::Areas(std::move(common));
}

Value Evaluator::UnionOf(const Value& a, const Value& b) {
  if (a.IsError()) return a;
  if (b.IsError()) return b;
  if (!a.IsRef() || !b.IsRef()) return Value::Err(vba::xlErr::Value);
  const std::span<const Area> first = a.AreaList();
  // Areas are kept in the order written and are not merged, so cells in an overlap appear twice.
  std::vector<Area> all(first.begin(), first.end());
  for (const Area& y : b.AreaList()) {
    if (y.sheet != all.front().sheet) return Value::Err(vba::xlErr::Value);
    all.push_back(y);
  }
  return Value::Areas(std::move(all));
}

Value Evaluator::NameValue(const FormulaRef& reference) {
  const Program* named = reference.Named();
  if (!named || depth_ >= kMaxDepth) return Value::Err(vba::xlErr::Name);
  // The name's program runs with its own home sheet but the formula's row and column, so implicit
  // intersection still follows the calling cell. The depth grows by one each time; a name met at
  // depth 16 gives #NAME?, which ends a name that refers to itself.
  Evaluator inner(engine_, reference.Context(), row_, column_, depth_ + 1);
  // Without this, a name used inside an array argument would be cut to one value by its own
  // operators.
  inner.arrayMode_ = arrayMode_;
  // Eval and not Run, so that a name standing for a block comes back as a reference.
  return inner.Eval(*named, named->Root());
}

Value Evaluator::Deref(const Value& v) {
  if (v.kind == Kind::Array) return v.array->items.empty() ? Value::Err(vba::xlErr::Value) : v.array->At(0, 0);
  if (v.kind != Kind::Ref) return v;
  if (v.more) return Value::Err(vba::xlErr::Value);
  const Rect& r = v.area.rect;
  if (r.Count() == 1) return CellAt(v.area, r.top, r.left);
  // With the formula in C5, A1:A10 gives A5; in C12 the row is outside the block and the result is
  // #VALUE!.
  if (r.left == r.right && row_ >= r.top && row_ <= r.bottom) return CellAt(v.area, row_, r.left);
  if (r.top == r.bottom && column_ >= r.left && column_ <= r.right) return CellAt(v.area, r.top, column_);
  return Value::Err(vba::xlErr::Value);
}

Value Evaluator::CellAt(const Area& area, int32_t row, int32_t column) {
  if (!area.sheet) return Value::Err(vba::xlErr::Ref);
  const Cell* cell = StoredCell(*area.sheet, row, column);
  if (!cell) return Value{};
  return engine_.Read(*area.sheet, row, column, *cell);
}

const Cell* Evaluator::StoredCell(SheetCalc& sheet, int32_t row, int32_t column) {
  // An empty cell is remembered too, as a null pointer, so the sheet and position decide whether
  // the last result holds, not seenCell_. seenSheet_ starts as null, which makes the first call
  // look up.
  if (&sheet != seenSheet_ || row != seenRow_ || column != seenColumn_) {
    seenSheet_ = &sheet;
    seenRow_ = row;
    seenColumn_ = column;
    seenCell_ = sheet.Store().CellAt(row, column);
  }
  return seenCell_;
}

Matrix Evaluator::ToMatrix(const Value& v) {
  if (v.kind == Kind::Array) return *v.array;
  if (v.kind != Kind::Ref) {
    Matrix m(1, 1);
    m.At(0, 0) = v;
    return m;
  }
  // Several areas have no single shape, so they become one #VALUE! item.
  if (v.more) {
    Matrix m(1, 1);
    m.At(0, 0) = Value::Err(vba::xlErr::Value);
    return m;
  }
  Rect r = v.area.rect;
  if (v.area.sheet) {
    // Whole rows and columns stop at the last cell that was filled.
    if (r.bottom == kMaxRows) r.bottom = std::max(r.top, std::min(r.bottom, v.area.sheet->LastRow()));
    if (r.right == kMaxColumns) r.right = std::max(r.left, std::min(r.right, v.area.sheet->LastColumn()));
  }
  Matrix m(r.Rows(), r.Columns());
  if (!v.area.sheet) {
    for (Value& item : m.items) item = Value::Err(vba::xlErr::Ref);
    return m;
  }
  // Only filled cells are visited; the other items stay as the Matrix was made. Positions are
  // taken relative to the block's corner, and returning true keeps the visit going.
  ForEachFilled(Area{v.area.sheet, r}, [&](int32_t row, int32_t column, const Value& value) {
    m.At(row - r.top, column - r.left) = value;
    return true;
  });
  return m;
}

}  // namespace excel::calc
