/*
 * Turns a formula's tokens into a Program, the flat form Evaluator runs. Compile first reduces the
 * tokens to a key; if this thread has met that key, Respelled copies the known program and puts in
 * the new cells and numbers. Otherwise Parser reads the tokens by recursive descent into lists of
 * nodes, arguments, references and constants, and the Program constructor packs these into one
 * memory block. The shortcut rests on Parser, ShapeKey and Respelled agreeing on which tokens may
 * vary and in what order they are stored, so a change to one must be carried to the others. Text
 * that is no expression still yields a program, whose value is #NAME?.
 */
#include "platform/excel/detail/CalcProgram.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>

#include "platform/excel/FormulaText.h"
#include "platform/excel/detail/CalcFunctions.h"
#include "platform/excel/detail/FunctionNames.h"
#include "platform/vba/ErrorValues.h"

namespace excel::calc {

namespace {

using formula::Token;
using formula::TokenKind;

// Works byte by byte; the cast matters because toupper is undefined for a negative char.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

int32_t ErrorCode(std::string_view text) {
  return vba::ErrorValueCode(text).value_or(
      vba::xlErr::NA);  // the newer errors (#SPILL!, #CALC! ...) have no code here
}

// Expects the text with its outer quotes, which the loop bounds leave out. An inner pair gives one
// quote: the six characters "a""b" become a"b, as the second quote of the pair is skipped.
std::string Unquote(std::string_view text) {
  std::string out;
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    out += text[i];
    if (text[i] == '"') ++i;
  }
  return out;
}

// The cells a reference token names (whole rows and columns span the sheet).
Rect CellsOf(const Token& t) {
  // The smaller coordinate goes first, so B5:A1 gives the same Rect as A1:B5: rows 1 to 5, columns
  // 1 to 2.
  auto lo = [](formula::Coord a, formula::Coord b) { return std::min(a.value, b.value); };
  auto hi = [](formula::Coord a, formula::Coord b) { return std::max(a.value, b.value); };
  switch (t.shape) {
    case formula::RefShape::Rows: return Rect{lo(t.row1, t.row2), 1, hi(t.row1, t.row2), kMaxColumns};
    case formula::RefShape::Columns: return Rect{1, lo(t.col1, t.col2), kMaxRows, hi(t.col1, t.col2)};
    default: return Rect{lo(t.row1, t.row2), lo(t.col1, t.col2), hi(t.row1, t.row2), hi(t.col1, t.col2)};
  }
}

double NumberOf(std::string_view text) {
  double d = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
  // Reached when from_chars stops early or finds the number out of range: 1E999 leaves d at 0
  // there, and strtod makes it infinity. The copy supplies the closing null that strtod needs and
  // a string_view need not have.
  if (ec != std::errc() || ptr != text.data() + text.size()) d = std::strtod(std::string(text).c_str(), nullptr);
  return d;
}

// Thrown inside the parser only, for text that is no expression.
struct Unparsable {};

// Each grammar method reads from i_ on and returns the index of its node in p_.nodes. Operands are
// added before the node that uses them. Peek steps over blanks, so the two methods for which a
// blank has meaning, Intersection and RangeOf, look at t_[i_] themselves.
class Parser {
 public:
  Parser(std::span<const Token> tokens, Program::Parts& program, std::vector<uint32_t>& places)
      : t_(tokens), p_(program), places_(places) {}

  uint32_t Formula() {
    uint32_t root = Expression();
    // Tokens left after a whole expression, as in "1 2", make the formula unparsable.
    if (Peek()) throw Unparsable{};
    return root;
  }

 private:
  // Moves i_ past blanks even though it takes nothing, so after a successful Peek a plain ++i_
  // consumes the token it returned.
  const Token* Peek() {
    while (i_ < t_.size() && t_[i_].kind == TokenKind::Space) ++i_;
    return i_ < t_.size() ? &t_[i_] : nullptr;
  }
  bool PeekOperator(std::string_view op) {
    const Token* t = Peek();
    return t && t->kind == TokenKind::Operator && t->text == op;
  }
  const Token& Take() {
    const Token* t = Peek();
    if (!t) throw Unparsable{};
    ++i_;
    return *t;
  }
  void Expect(TokenKind kind) {
    if (Take().kind != kind) throw Unparsable{};
  }

  // Returns an index and not a pointer, since the list may move in memory as it grows.
  uint32_t Add(Expr e) {
    p_.nodes.push_back(std::move(e));
    return uint32_t(p_.nodes.size() - 1);
  }
  uint32_t Binary(Op op, uint32_t a, uint32_t b) {
    Expr e;
    e.op = op;
    e.a = a;
    e.b = b;
    return Add(std::move(e));
  }
  uint32_t Unary(Op op, uint32_t a) { return Binary(op, a, 0); }
  // The node's b tells where the value lies. Numbers get a list of their own so that Respelled can
  // replace them, truth values and errors fit in the node's a, and text and arrays go to the
  // constants.
  uint32_t Constant(Value v, Op op = Op::Constant) {
    Expr e;
    e.op = op;
    if (op == Op::Constant && v.kind == Kind::Number) {
      // The parser reads left to right, so numbers are stored in the order of their tokens.
      // Respelled fills them in by that order.
      e.a = uint32_t(p_.numbers.size());
      e.b = kInNumbers;
      p_.numbers.push_back(v.number);
    } else if (op == Op::Constant && (v.kind == Kind::Boolean || v.kind == Kind::Error)) {
      e.a = v.kind == Kind::Boolean ? uint32_t(v.boolean) : uint32_t(v.error);
      e.b = v.kind == Kind::Boolean ? kBoolean : kError;
    } else {
      e.a = uint32_t(p_.constants.size());
      p_.constants.push_back(std::move(v));
    }
    return Add(std::move(e));
  }

  uint32_t Expression() { return Level(0); }

  // The binary operators from the loosest; each level is read left to
  // right (2^3^2 is 64).
  struct BinaryOp {
    std::string_view text;
    Op op;
  };
  static constexpr size_t kLevels = 5;
  static std::vector<BinaryOp> OperatorsOf(size_t level) {
    switch (level) {
      case 0:
        return {{"=", Op::Equal},     {"<>", Op::NotEqual},  {"<", Op::Less},
                {">", Op::Greater},   {"<=", Op::LessEqual}, {">=", Op::GreaterEqual}};
      case 1: return {{"&", Op::Concat}};
      case 2: return {{"+", Op::Add}, {"-", Op::Subtract}};
      case 3: return {{"*", Op::Multiply}, {"/", Op::Divide}};
      default: return {{"^", Op::Power}};
    }
  }

  // Reads one level of precedence, with operands from the next tighter one. The tree so far
  // becomes the left operand at each turn: 1-2-3 is built as (1-2)-3, which is -4.
  uint32_t Level(size_t level) {
    if (level == kLevels) return Prefix();
    static const std::vector<BinaryOp> operators[kLevels] = {OperatorsOf(0), OperatorsOf(1), OperatorsOf(2),
                                                             OperatorsOf(3), OperatorsOf(4)};
    uint32_t left = Level(level + 1);
    while (const Token* t = Peek()) {
      if (t->kind != TokenKind::Operator) break;
      auto found = std::find_if(operators[level].begin(), operators[level].end(),
                                [&](const BinaryOp& o) { return o.text == t->text; });
      // An operator of another level is left for a caller: in 2*3+4 level 3 stops at "+" with 2*3
      // built, and level 2 takes it from there.
      if (found == operators[level].end()) break;
      ++i_;
      left = Binary(found->op, left, Level(level + 1));
    }
    return left;
  }

  // Negation binds tighter than "^": -2^2 is 4.
  uint32_t Prefix() {
    if (PeekOperator("-")) {
      ++i_;
      // Calls itself, so signs may be repeated (--A1). As the operands of "^" are read through
      // here too, 2^-1 needs no parentheses.
      return Unary(Op::Negate, Prefix());
    }
    if (PeekOperator("+")) {
      ++i_;
      // A leading plus adds no node: +A1 compiles to the same nodes as A1.
      return Prefix();
    }
    if (PeekOperator("@")) {
      ++i_;
      return Unary(Op::Implicit, Prefix());
    }
    return Postfix();
  }

  uint32_t Postfix() {
    uint32_t v = Intersection();
    while (true) {
      if (PeekOperator("%")) {
        ++i_;
        // The loop lets signs pile up: 50%% is Percent over Percent.
        v = Unary(Op::Percent, v);
      } else if (PeekOperator("#")) {
        ++i_;  // a spilled range: there are no dynamic arrays here
        // The operand's nodes stay in the list, but the new constant takes their place in the
        // tree.
        v = Constant(Value::Err(vba::xlErr::Ref));
        p_.keepsResult = true;
      } else {
        return v;
      }
    }
  }

  static bool StartsReference(const Token& t) {
    // A call or a parenthesis counts too, since either may result in a reference.
    return t.kind == TokenKind::Reference || t.kind == TokenKind::Name || t.kind == TokenKind::Function ||
           t.kind == TokenKind::Open;
  }

  // Blanks between two references are the intersection operator.
  uint32_t Intersection() {
    uint32_t left = RangeOf();
    // Must run before any Peek, which would swallow the blank. In "A1:B5 B2:C9" the blank becomes
    // Intersect; in "A1 + B1" an operator follows it, so it is left for Peek to skip.
    while (i_ + 1 < t_.size() && t_[i_].kind == TokenKind::Space && StartsReference(t_[i_ + 1])) {
      ++i_;
      left = Binary(Op::Intersect, left, RangeOf());
    }
    return left;
  }

  // Joins ends that are separate operands, as in A1:INDEX(B1:B9,3). It binds tighter than the
  // blank of Intersection, and a blank before the colon ends it.
  uint32_t RangeOf() {
    uint32_t left = Primary();
    while (i_ < t_.size() && t_[i_].kind == TokenKind::Operator && t_[i_].text == ":") {
      ++i_;
      left = Binary(Op::Range, left, Primary());
    }
    return left;
  }

  // Inside parentheses a comma joins references into a union.
  uint32_t UnionOf() {
    // Only an opening parenthesis in Primary leads here. Call reads its arguments with Expression,
    // so SUM(A1,B2) has two arguments and SUM((A1,B2)) has one, a union.
    uint32_t left = Expression();
    while (const Token* t = Peek()) {
      if (t->kind != TokenKind::Comma) break;
      ++i_;
      left = Binary(Op::Union, left, Expression());
    }
    return left;
  }

  // Splits what stands before the cells or the name into path, book and sheet. A single sheet is
  // tried first, then a span such as Jan:Dec, the only case that sets lastSheet; text that is
  // neither is taken whole as the sheet.
  FormulaRef Qualified(const Token& t, std::string name = {}) {
    FormulaRef reference;
    Written w;
    w.name = std::move(name);
    if (t.qualifierLength != 0) {
      w.qualified = true;
      if (auto q = ParseQualifier(t.Qualifier())) {
        w.path = std::move(q->path);
        w.book = std::move(q->book);
        w.sheet = std::move(q->sheet);
      } else if (auto span = ParseSheetSpan(t.Qualifier())) {
        w.path = std::move(span->path);
        w.book = std::move(span->book);
        w.sheet = std::move(span->first);
        w.lastSheet = std::move(span->last);
      } else {
        w.sheet = std::string(t.Qualifier());
      }
    }
    // A plain A1 needs no Written. For the rest, interning gives equal spellings one pointer, so
    // Reference and Respelled can compare pointers instead of strings.
    if (w.qualified || !w.name.empty()) reference.written = Written::Intern(std::move(w));
    return reference;
  }

  uint32_t Reference(const Token& t) {
    FormulaRef reference = Qualified(t);
    reference.rect = CellsOf(t);
    // A reference written again is the same one (IF(A1>0,A1,-A1)).
    auto same = std::find_if(p_.refs.begin(), p_.refs.end(), [&](const FormulaRef& r) {
      return r.written == reference.written && r.rect == reference.rect;
    });
    if (same == p_.refs.end()) same = p_.refs.insert(same, std::move(reference));
    Expr e;
    e.op = Op::Ref;
    e.a = uint32_t(same - p_.refs.begin());
    // Recorded for a repeated reference too: IF(A1>0,A1,-A1) stores one reference and the places
    // 0, 0, 0.
    places_.push_back(e.a);
    return Add(std::move(e));
  }

  uint32_t NameOf(const Token& t) {
    FormulaRef reference = Qualified(t, std::string(t.Body()));
    // Names share the list with cell references but are not merged and get no entry in places_. In
    // Rate+A1 the name takes place 0 and A1 place 1, which is why a token's number alone does not
    // find its reference.
    p_.refs.push_back(std::move(reference));
    p_.usesNames = true;
    Expr e;
    e.op = Op::Name;
    e.a = uint32_t(p_.refs.size() - 1);
    return Add(std::move(e));
  }

  uint32_t Call(const Token& t) {
    std::string name = Upper(t.Body());
    // Newer functions are stored in files with this prefix; the table is searched without it.
    if (name.rfind("_XLFN.", 0) == 0) name.erase(0, 6);
    Expect(TokenKind::Open);
    // Gathered here first because nested calls add to p_.kids while the arguments are read. In
    // SUM(1,MAX(2,3)) MAX's pair is stored at 0 and 1 and SUM's at 2 and 3, so each call's
    // arguments stay side by side.
    std::vector<uint32_t> args;
    const Token* next = Peek();
    // Only an immediate closing parenthesis means no arguments. Past this test an empty place
    // counts as one: F(,) gets two Missing nodes.
    if (next && next->kind == TokenKind::Close) {
      ++i_;
    } else {
      while (true) {
        next = Peek();
        if (next && (next->kind == TokenKind::Comma || next->kind == TokenKind::Close)) {
          Expr missing;
          missing.op = Op::Missing;
          args.push_back(Add(std::move(missing)));
        } else {
          args.push_back(Expression());
        }
        const Token& sep = Take();
        if (sep.kind == TokenKind::Close) break;
        if (sep.kind != TokenKind::Comma) throw Unparsable{};
      }
    }
    Expr e;
    // A name with a qualifier is not looked up in the table, even when it matches a worksheet
    // function.
    const int found = t.qualifierLength == 0 ? FindFunction(name) : -1;
    e.op = found < 0 ? Op::UnknownCall : Op::Call;
    // An unknown call gets 0, which is also a valid table index, so op has to be checked before
    // function is used. The number of arguments is not checked here.
    e.function = uint16_t(found < 0 ? 0 : found);
    if (found >= 0 && FunctionAt(found).isVolatile) p_.isVolatile = true;
    if (found < 0 && t.qualifierLength == 0 && IsExcelFunction(name)) p_.keepsResult = true;
    e.a = uint32_t(p_.kids.size());
    e.b = uint32_t(args.size());
    p_.kids.insert(p_.kids.end(), args.begin(), args.end());
    return Add(std::move(e));
  }

  // Items are constants with an optional sign; a sign before anything but a number, or a reference
  // as an item, makes the formula unparsable.
  Value ArrayItem() {
    const Token& t = Take();
    if (t.kind == TokenKind::Operator && (t.text == "-" || t.text == "+")) {
      Value v = ArrayItem();
      if (v.kind != Kind::Number) throw Unparsable{};
      if (t.text == "-") v.number = -v.number;
      return v;
    }
    switch (t.kind) {
      case TokenKind::Number: return Value::Num(NumberOf(t.text));
      case TokenKind::Text: return Value::Str(Unquote(t.text));
      case TokenKind::Boolean: return Value::Bool(Upper(t.text) == "TRUE");
      case TokenKind::Error: return Value::Err(ErrorCode(t.Body()));
      default: throw Unparsable{};
    }
  }

  // Starts after the opening brace. {1,2;3,4} gives two rows of two. The first row sets the width,
  // so {1,2;3} is unparsable, and so is {}, since an item must come first.
  uint32_t ArrayConstant() {
    std::vector<std::vector<Value>> rows(1);
    while (true) {
      rows.back().push_back(ArrayItem());
      const Token& sep = Take();
      if (sep.kind == TokenKind::ArrayClose) break;
      if (sep.kind == TokenKind::ArrayRow) rows.emplace_back();
      else if (sep.kind != TokenKind::Comma) throw Unparsable{};
    }
    auto m = std::make_shared<Matrix>(int32_t(rows.size()), int32_t(rows.front().size()));
    for (int32_t r = 0; r < m->rows; ++r) {
      if (int32_t(rows[size_t(r)].size()) != m->columns) throw Unparsable{};
      for (int32_t c = 0; c < m->columns; ++c) m->At(r, c) = std::move(rows[size_t(r)][size_t(c)]);
    }
    // Numbers inside the array go to the constants with it and not to p_.numbers. ShapeKey and
    // Respelled therefore treat them as fixed text.
    return Constant(Value::ArrayOf(std::move(m)), Op::Array);
  }

  uint32_t Primary() {
    const Token& t = Take();
    switch (t.kind) {
      case TokenKind::Number: return Constant(Value::Num(NumberOf(t.text)));
      case TokenKind::Text: return Constant(Value::Str(Unquote(t.text)));
      case TokenKind::Boolean: return Constant(Value::Bool(Upper(t.text) == "TRUE"));
      case TokenKind::Error: return Constant(Value::Err(ErrorCode(t.Body())));
      case TokenKind::Reference: return Reference(t);
      case TokenKind::Name: return NameOf(t);
      case TokenKind::Function: return Call(t);
      case TokenKind::Open: {
        // Parentheses add no node of their own; the tree already holds the grouping.
        uint32_t inner = UnionOf();
        Expect(TokenKind::Close);
        return inner;
      }
      case TokenKind::ArrayOpen: return ArrayConstant();
      default: throw Unparsable{};
    }
  }

  std::span<const Token> t_;
  Program::Parts& p_;
  std::vector<uint32_t>& places_;  // each reference token's place in p_.refs
  size_t i_ = 0;
};

// Formulas differing only in their references' cells and in their numbers
// (those outside array constants) compile alike: the columns and rows of a
// model are many formulas of few shapes. A shape's first formula is parsed;
// the others take a copy of its program with their own cells and numbers.
struct Shape {
  Program program;              // never linked
  std::vector<uint32_t> refOf;  // each reference token's place in its Refs()
};

// Each token's kind and text, but of a reference only its qualifier and
// shape and of a number nothing; lengths keep two keys from running together.
void ShapeKey(std::span<const Token> tokens, std::string& key) {
  // A1+2 and B7+30 give the same key, while {1,2} and {1,3} differ. Blanks and letter case count,
  // so "A1 + 2" is a shape of its own.
  key.clear();
  bool inArray = false;
  auto add = [&](TokenKind kind, std::string_view text) {
    const auto size = uint32_t(text.size());
    key += char(kind);
    key.append(reinterpret_cast<const char*>(&size), sizeof size);
    key.append(text);
  };
  for (const Token& t : tokens) {
    if (t.kind == TokenKind::ArrayOpen) inArray = true;
    if (t.kind == TokenKind::ArrayClose) inArray = false;
    if (t.kind == TokenKind::Reference) {
      add(t.kind, t.text.substr(0, t.qualifierLength));
      key += char(t.shape);
    } else if (t.kind == TokenKind::Number && !inArray) {
      add(t.kind, {});
    } else {
      add(t.kind, t.text);
    }
  }
}

Program NameError() {
  Program::Parts unparsable;
  unparsable.nodes.push_back(Expr{Op::Constant, 0, uint32_t(vba::xlErr::Name), kError});
  return Program(std::move(unparsable));
}

// The program, and where each reference token went among its references
// (the parser keeps a reference written twice once); nothing for tokens
// that are no expression.
std::optional<Program> Parsed(std::span<const Token> tokens, std::vector<uint32_t>& places) {
  // The parser's lists keep their room from one formula to the next.
  thread_local Program::Parts p;
  // The Program constructor moves the elements out but leaves the lists at their size, and a
  // failed parse leaves them half filled, so they are emptied before each use.
  p.nodes.clear();
  p.kids.clear();
  p.refs.clear();
  p.numbers.clear();
  p.constants.clear();
  p.root = 0;
  p.isVolatile = p.usesNames = p.keepsResult = false;
  places.clear();
  try {
    p.root = Parser(tokens, p, places).Formula();
    return Program(std::move(p));
  } catch (const Unparsable&) {
  }
  return std::nullopt;
}

// The shape's program with the cells and numbers of tokens, which share its
// key; nothing when their references coincide otherwise than the shape's
// do (the parser would keep them apart or together differently).
std::optional<Program> Respelled(const Shape& shape, std::span<const Token> tokens) {
  thread_local std::vector<Rect> cells;
  cells.clear();
  for (const Token& t : tokens)
    if (t.kind == TokenKind::Reference) cells.push_back(CellsOf(t));
  // Guards the indexing of refOf by token in the loops below.
  if (cells.size() != shape.refOf.size()) return std::nullopt;
  const auto refs = shape.program.Refs();
  // Compares each pair with the same Written. After A1+A1, stored as one reference, B1+C1 has the
  // same key but needs two, so it is refused and Compile parses it. C1+C1 after A1+B1 is refused
  // likewise.
  for (size_t i = 0; i < cells.size(); ++i)
    for (size_t j = i + 1; j < cells.size(); ++j)
      if (refs[shape.refOf[i]].written == refs[shape.refOf[j]].written &&
          (shape.refOf[i] == shape.refOf[j]) != (cells[i] == cells[j]))
        return std::nullopt;
  // The stored shape must stay as it is for later formulas, so the changes go into a copy.
  Program out = shape.program.Unlinked();
  auto outRefs = out.Refs();
  // Tokens that share a reference write it more than once, with equal cells, as the check above
  // ensures.
  for (size_t i = 0; i < cells.size(); ++i) outRefs[shape.refOf[i]].rect = cells[i];
  auto numbers = out.Numbers();
  // Stays within the list because Compile stores a shape only when its count of such numbers
  // matches, and an equal key means equally many number tokens.
  size_t n = 0;
  bool inArray = false;
  for (const Token& t : tokens) {
    if (t.kind == TokenKind::ArrayOpen) inArray = true;
    if (t.kind == TokenKind::ArrayClose) inArray = false;
    if (t.kind == TokenKind::Number && !inArray) numbers[n++] = NumberOf(t.text);
  }
  return out;
}

}  // namespace

Program Compile(std::span<const Token> tokens) {
  // Enough shapes for any model; past them the list starts afresh.
  constexpr size_t kMostShapes = 4096;
  // One cache for each thread, so no lock is needed, and each thread parses a shape for itself the
  // first time.
  thread_local std::unordered_map<std::string, Shape> shapes;
  thread_local std::string key;
  ShapeKey(tokens, key);
  if (auto found = shapes.find(key); found != shapes.end())
    if (auto program = Respelled(found->second, tokens)) return std::move(*program);
  std::vector<uint32_t> places;
  auto program = Parsed(tokens, places);
  // Failures are not cached; the same bad text is parsed again each time.
  if (!program) return NameError();
  // Shared only where every reference token and number went where Respelled
  // puts it.
  size_t references = 0, numbers = 0;
  bool inArray = false;
  for (const Token& t : tokens) {
    if (t.kind == TokenKind::ArrayOpen) inArray = true;
    if (t.kind == TokenKind::ArrayClose) inArray = false;
    references += t.kind == TokenKind::Reference;
    numbers += t.kind == TokenKind::Number && !inArray;
  }
  if (references == places.size() && numbers == program->Numbers().size()) {
    if (shapes.size() >= kMostShapes) shapes.clear();
    // Replaces the old entry when Respelled refused it, so the newest pattern of repeated
    // references is kept. The cache gets an unlinked copy because the caller owns the returned
    // program.
    shapes.insert_or_assign(key, Shape{program->Unlinked(), std::move(places)});
  }
  return std::move(*program);
}

Program Compile(std::string_view text) {
  auto tokens = formula::Tokenize(text);
  // Text that cannot be split into tokens ends like text that cannot be parsed.
  return tokens ? Compile(std::span<const Token>(*tokens)) : NameError();
}

// Lays the lists out back to back after the header: references, constants, numbers, nodes,
// arguments. No padding is reckoned in, so a changed order or element type must still leave each
// list correctly aligned, and Unlinked and Free depend on the same order.
Program::Program(Parts&& parts) {
  // The root keeps its low 29 bits, enough for an index up to 536,870,911.
  Header h{uint32_t(parts.nodes.size()), uint32_t(parts.kids.size()), uint32_t(parts.refs.size()),
           uint32_t(parts.numbers.size()), uint32_t(parts.constants.size()), parts.root & ((1u << 29) - 1),
           parts.isVolatile, parts.usesNames, parts.keepsResult};
  const size_t size = kHeader + h.refs * sizeof(FormulaRef) + h.constants * sizeof(Value) +
                      h.numbers * sizeof(double) + h.nodes * sizeof(Expr) + h.kids * sizeof(uint32_t);
  // The header has to be in place first, since the offsets used below are worked out from its
  // counts.
  block_.reset(new (::operator new(size)) Header(h));
  std::uninitialized_move(parts.refs.begin(), parts.refs.end(), At<FormulaRef>(kHeader));
  std::uninitialized_move(parts.constants.begin(), parts.constants.end(), At<Value>(ConstantsAt()));
  std::uninitialized_copy(parts.numbers.begin(), parts.numbers.end(), At<double>(NumbersAt()));
  std::uninitialized_copy(parts.nodes.begin(), parts.nodes.end(), At<Expr>(NodesAt()));
  std::uninitialized_copy(parts.kids.begin(), parts.kids.end(), At<uint32_t>(KidsAt()));
}

// Copies the program but leaves the last two pointers of each reference null, so the copy carries
// nothing over from the original's linking. An empty program gives an empty one.
Program Program::Unlinked() const {
  Program out;
  if (!block_) return out;
  const size_t size = KidsAt() + Count(&Header::kids) * sizeof(uint32_t);
  out.block_.reset(new (::operator new(size)) Header(*block_));
  FormulaRef* refs = out.At<FormulaRef>(kHeader);
  for (const FormulaRef& r : Refs()) new (refs++) FormulaRef{r.written, r.rect, nullptr, nullptr};
  // Constants may own memory, so they are copied one by one and not as bytes.
  std::uninitialized_copy(Constants().begin(), Constants().end(), out.At<Value>(ConstantsAt()));
  const size_t plain = NumbersAt();
  // Numbers, nodes and arguments lie together at the end and go over in one copy. This holds only
  // while Expr can be copied as plain bytes.
  std::memcpy(out.At<std::byte>(plain), At<std::byte>(plain), size - plain);
  return out;
}

// Only references and constants have destructors to run. The offsets are written out here by hand,
// so they must follow any change to the constructor's layout. The counts are read before the block
// is released.
void Program::Free::operator()(Header* block) const {
  auto* base = reinterpret_cast<std::byte*>(block);
  std::destroy_n(reinterpret_cast<FormulaRef*>(base + kHeader), block->refs);
  std::destroy_n(reinterpret_cast<Value*>(base + kHeader + block->refs * sizeof(FormulaRef)), block->constants);
  ::operator delete(block);
}

// Returns the one kept copy of an equal Written, adding it if new. A set's elements do not move
// when others are inserted, so the pointers stay good. The lock is needed because, unlike the
// caches of shapes, this set is shared by the threads.
const Written* Written::Intern(Written w) {
  // Few differ (the sheets and names of the open books), and formulas keep
  // pointers to them, so they are never let go.
  static std::mutex guard;
  static std::set<Written> kept;
  std::lock_guard<std::mutex> lock(guard);
  return &*kept.insert(std::move(w)).first;
}

}  // namespace excel::calc
