#pragma once
// Calculates one formula's program for the cell that holds it: operators
// with Excel's coercions and error propagation, references read through the
// engine (which notes a dirty formula read before it is calculated), names,
// and the function table's calls (CalcFunctions.h).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/excel/detail/CalcProgram.h"
#include "platform/excel/detail/CalcValue.h"

namespace excel {
struct Cell;
}

namespace excel::calc {

class Engine;

class Evaluator {
 public:
  Evaluator(Engine& engine, SheetCalc* home, int32_t row, int32_t column, int depth = 0)
      : engine_(engine), home_(home), row_(row), column_(column), depth_(depth) {}

  // The formula's result as a cell keeps it: one value, never a reference.
  Value Run(const Program& program);

  // A node's value; a reference stays one.
  Value Eval(const Program& program, uint32_t node);
  // The same reduced to one value (Deref).
  Value Scalar(const Program& program, uint32_t node) { return Deref(Eval(program, node)); }
  // A reference as one value: a single cell's, else the cell of the block in
  // the formula's row (a block one column wide) or column (one row high),
  // else #VALUE! (Excel's implicit intersection); an array gives its first
  // item.
  Value Deref(const Value& v);
  // The same, moving a value that is one already.
  Value Deref(Value&& v) {
    if (v.kind != Kind::Ref && v.kind != Kind::Array) return std::move(v);
    return Deref(static_cast<const Value&>(v));
  }

  // One cell of a sheet.
  Value CellAt(const Area& area, int32_t row, int32_t column);
  // The filled cells of a block, row by row, read in place; visit(row,
  // column, value) returns false to stop (CalcEngine.h defines it).
  template <class Visit>
  void ForEachFilled(const Area& area, Visit&& visit);
  // The same giving the cells themselves, for a reader of numbers that
  // makes no value of each.
  template <class Visit>
  void ForEachFilledCell(const Area& area, Visit&& visit);
  // A reference, array or value as rows of values; a reference is cut at its
  // sheet's last filled row and column.
  Matrix ToMatrix(const Value& v);

  // A number constant, or a single cell holding a number or nothing (0 to
  // an operator), read without a value made; false for anything else.
  bool NumberLeaf(const Program& program, uint32_t node, double& out) {
    return Leaf(program, node, out) != LeafIs::None;
  }
  // The same but for an empty cell, which is no number here.
  bool NumberIn(const Program& program, uint32_t node, double& out) {
    return Leaf(program, node, out) == LeafIs::Number;
  }
  // A truth value read without a value made: a Boolean constant, a number
  // as NumberLeaf reads it, or a comparison of two of those; false for
  // anything else.
  bool TruthLeaf(const Program& program, uint32_t node, bool& out);
  // A reference to one sheet's block, as it is written; false for anything else.
  bool Reference(const Program& program, uint32_t node, Area& out) const;

  // Whether operators work item by item on arrays (SUMPRODUCT's arguments).
  bool ArrayMode() const { return arrayMode_; }
  void SetArrayMode(bool on) { arrayMode_ = on; }
  SheetCalc* Home() const { return home_; }
  Engine& Calc() const { return engine_; }
  int32_t Row() const { return row_; }
  int32_t Column() const { return column_; }

 private:
  enum class LeafIs { None, Number, Empty };
  LeafIs Leaf(const Program& program, uint32_t node, double& out);
  // An operator's operand: a single cell read in place, without a reference made to it.
  Value Operand(const Program& program, uint32_t node);
  Value Unary(Op op, const Value& v);
  Value Binary(Op op, const Value& a, const Value& b);
  Value Elementwise(Op op, const Value& a, const Value& b);
  Value RangeOf(const Value& a, const Value& b);
  Value IntersectionOf(const Value& a, const Value& b);
  Value UnionOf(const Value& a, const Value& b);
  Value NameValue(const FormulaRef& reference);
  // A cell of a sheet as stored, nothing for an empty one.
  const Cell* StoredCell(SheetCalc& sheet, int32_t row, int32_t column);

  Engine& engine_;
  SheetCalc* home_;
  int32_t row_, column_;
  int depth_;
  bool arrayMode_ = false;
  // The cell StoredCell last found: a formula often reads one cell twice
  // (IF(A1>0,A1,-A1)), and no cell is written while it is calculated.
  const SheetCalc* seenSheet_ = nullptr;
  int32_t seenRow_ = 0, seenColumn_ = 0;
  const Cell* seenCell_ = nullptr;
};

// Excel's coercions. Each gives the value, or the error to return (a text
// that is no number gives #VALUE!).
struct Number {
  double value = 0;
  std::optional<Value> error;
};
Number ToNumber(const Value& v);
struct Text {
  std::string value;
  std::optional<Value> error;
};
Text ToText(const Value& v);
struct Logical {
  bool value = false;
  std::optional<Value> error;
};
Logical ToLogical(const Value& v);

// Excel's order of values for comparisons: numbers, then texts (any case),
// then FALSE, TRUE; an empty cell is 0, "" or FALSE as the other side asks.
// Negative, 0 or positive.
int Compare(const Value& a, const Value& b);
int CompareNumbers(double a, double b);

// A number as a result: infinities and NaN are #NUM!.
Value NumberResult(double d);

}  // namespace excel::calc
