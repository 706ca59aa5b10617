#pragma once
// A formula compiled for calculation: its A1 text (FormulaText.h reads it)
// as a tree of operations with Excel's precedence, from the loosest:
// comparisons, "&", "+ -", "* /", "^", unary minus, "%", then the reference
// operators (union "," inside parentheses, intersection " ", range ":").
// References keep their qualifier as written; the engine links each to its
// sheet (CalcEngine.h), so that books opened, closed or renamed later are
// followed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/excel/detail/CalcValue.h"
#include "platform/excel/Reference.h"

namespace excel::formula {
struct Token;
}

namespace excel::calc {

enum class Op : uint8_t {
  Constant,   // by b (ConstantIn): a number numbers[a], a Boolean or error code a, else constants[a]
  Missing,    // an argument left out: SUM(1,,2)
  Ref,        // refs[ref]
  Name,       // a defined name; refs[ref] holds its qualifier
  Array,      // an array constant: constants[a]
  Negate,
  Percent,
  Implicit,   // "@": the one cell of a reference in the formula's row or column
  Add,
  Subtract,
  Multiply,
  Divide,
  Power,
  Concat,
  Equal,
  NotEqual,
  Less,
  Greater,
  LessEqual,
  GreaterEqual,
  Range,      // the block spanning two references
  Intersect,
  Union,
  Call,       // a function of the table (CalcFunctions.h)
  UnknownCall,  // a function outside the table: #NAME?
};

// Where a Constant's value is, its b.
enum ConstantIn : uint32_t { kInConstants, kInNumbers, kBoolean, kError };

struct Expr {
  Op op = Op::Constant;
  uint16_t function = 0;  // Call: the function's place in the table
  // Operators: the operands. Constant: the value or its place (b says
  // which), Array: constants[a]. Call: the arguments are kids[a, a + b).
  // Ref, Name: refs[a].
  uint32_t a = 0, b = 0;
};

class Program;

// What a reference or a name's qualifier says as written, and a name's body;
// each different one is kept once for every formula (Intern).
struct Written {
  std::string path, book, sheet, lastSheet, name;  // "" when not written
  bool qualified = false;                          // a qualifier was written, if only "!"
  friend auto operator<=>(const Written&, const Written&) = default;
  // The one lasting copy of w.
  static const Written* Intern(Written w);
};

// A reference or a name's qualifier as written and the sheet it names now.
struct FormulaRef {
  const Written* written = nullptr;  // nothing for a reference without a qualifier or name
  Rect rect;                         // Ref: the cells (whole rows and columns span the sheet)
  SheetCalc* target = nullptr;       // linked Ref: the sheet referred to; nothing for #REF!
  // What few references have, once linked: a 3-D reference's sheets
  // (Jan:Dec!B5, every one from the first to the last in tab order; none for
  // #REF!); a name's formula (nothing for #NAME?) and the sheet its
  // unqualified references are on.
  struct Linked {
    std::vector<SheetCalc*> span;
    const Program* named = nullptr;
    SheetCalc* context = nullptr;
  };
  std::unique_ptr<Linked> linked;

  bool Qualified() const { return written && written->qualified; }
  const std::vector<SheetCalc*>& Span() const {
    static const std::vector<SheetCalc*> none;
    return linked ? linked->span : none;
  }
  const Program* Named() const { return linked ? linked->named : nullptr; }
  SheetCalc* Context() const { return linked ? linked->context : nullptr; }
  Linked& Link() {
    if (!linked) linked = std::make_unique<Linked>();
    return *linked;
  }

  const std::string& Path() const { return Part(&Written::path); }
  const std::string& Book() const { return Part(&Written::book); }
  const std::string& Sheet() const { return Part(&Written::sheet); }
  // A 3-D reference's last sheet.
  const std::string& LastSheet() const { return Part(&Written::lastSheet); }
  // Name: the name without its qualifier.
  const std::string& Name() const { return Part(&Written::name); }

 private:
  const std::string& Part(std::string Written::* part) const {
    static const std::string none;
    return written ? written->*part : none;
  }
};

// The compiled formula in one block of memory: its operations, the
// arguments of its calls, its references and its constants (numbers, the
// most usual, apart from the other values). Empty when default-made.
class Program {
 public:
  // What the parser gathers, packed by Program's constructor.
  struct Parts {
    std::vector<Expr> nodes;
    std::vector<uint32_t> kids;
    std::vector<FormulaRef> refs;
    std::vector<double> numbers;
    std::vector<Value> constants;
    uint32_t root = 0;
    bool isVolatile = false;
    bool usesNames = false;
    bool keepsResult = false;
  };
  Program() = default;
  explicit Program(Parts&& parts);

  std::span<const Expr> Nodes() const { return {At<Expr>(NodesAt()), Count(&Header::nodes)}; }
  std::span<const uint32_t> Kids() const { return {At<uint32_t>(KidsAt()), Count(&Header::kids)}; }
  std::span<const FormulaRef> Refs() const { return {At<FormulaRef>(kHeader), Count(&Header::refs)}; }
  std::span<FormulaRef> Refs() { return {At<FormulaRef>(kHeader), Count(&Header::refs)}; }
  std::span<const double> Numbers() const { return {At<double>(NumbersAt()), Count(&Header::numbers)}; }
  std::span<double> Numbers() { return {At<double>(NumbersAt()), Count(&Header::numbers)}; }
  std::span<const Value> Constants() const { return {At<Value>(ConstantsAt()), Count(&Header::constants)}; }
  uint32_t Root() const { return block_ ? block_->root : 0; }
  bool IsVolatile() const { return block_ && block_->isVolatile; }  // TODAY, NOW: calculated at every calculation
  bool UsesNames() const { return block_ && block_->usesNames; }
  // Excel calculates it and the engine cannot (a function of Excel's outside
  // the table, a spilled range): a result the file gave it is kept.
  bool KeepsResult() const { return block_ && block_->keepsResult; }
  // The same program in a block of its own, its references not linked.
  Program Unlinked() const;
  // Starts fetching the block's first lines into the cache, without
  // reading it for its size.
  void Prefetch() const {
    if (!block_) return;
    const auto* const first = reinterpret_cast<const std::byte*>(block_.get());
    for (int line = 0; line < 6; ++line) __builtin_prefetch(first + 64 * line);
  }

 private:
  struct Header {
    uint32_t nodes, kids, refs, numbers, constants;
    uint32_t root : 29;  // a formula has fewer operations than characters
    uint32_t isVolatile : 1, usesNames : 1, keepsResult : 1;
  };
  static constexpr size_t kHeader = (sizeof(Header) + 7) / 8 * 8;
  struct Free {
    void operator()(Header* block) const;
  };
  size_t Count(uint32_t Header::* n) const { return block_ ? block_.get()->*n : 0; }
  size_t ConstantsAt() const { return kHeader + Count(&Header::refs) * sizeof(FormulaRef); }
  size_t NumbersAt() const { return ConstantsAt() + Count(&Header::constants) * sizeof(Value); }
  size_t NodesAt() const { return NumbersAt() + Count(&Header::numbers) * sizeof(double); }
  size_t KidsAt() const { return NodesAt() + Count(&Header::nodes) * sizeof(Expr); }
  template <class T>
  T* At(size_t offset) const {
    return block_ ? reinterpret_cast<T*>(reinterpret_cast<std::byte*>(block_.get()) + offset) : nullptr;
  }
  std::unique_ptr<Header, Free> block_;
};

// The program of an A1 formula ("=" first). A text that does not parse
// gives a program whose value is #NAME?, as a formula from a file that no
// version of Excel can read would.
Program Compile(std::string_view formula);
// The same from the formula's tokens (FormulaText.h Tokenize).
Program Compile(std::span<const formula::Token> tokens);

}  // namespace excel::calc
