#pragma once
// The worksheet functions formulas can call: one table, each entry with its
// name, the numbers of arguments it takes and its rule (CalcFunctions.cpp).
// A name outside the table is #NAME? (but a formula from a file calling
// one of Excel's functions outside it keeps its result, CalcEngine.h), a
// call with too few or too many arguments #VALUE!.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/excel/detail/CalcEvaluator.h"

namespace excel::calc {

// The arguments of one call, each calculated when the function asks for it
// (so IF calculates only the branch it takes).
class Args {
 public:
  Args(Evaluator& ev, const Program& program, const uint32_t* kids, uint32_t count, bool threeD = false)
      : ev_(ev), program_(program), kids_(kids), count_(count), threeD_(threeD) {}

  size_t Count() const { return count_; }
  // Left out or not given: ROUND(1.5) has no second, IF(A1,,2) an empty one.
  bool Missing(size_t i) const { return i >= count_ || program_.Nodes()[kids_[i]].op == Op::Missing; }
  // The argument's value; a reference stays one. A 3-D reference is
  // #VALUE! but for the functions that take them.
  Value Get(size_t i) {
    // One value made in place, never moved (a missing one evaluates empty).
    Value v = i < count_ ? ev_.Eval(program_, kids_[i]) : Value{};
    if (!threeD_ && v.SpansSheets()) v = Value::Err(vba::xlErr::Value);
    return v;
  }
  // A number given as it is or in a single cell (an empty one is 0), read
  // without a value made; false for any other argument.
  bool NumberLeaf(size_t i, double& out) { return i < count_ && ev_.NumberLeaf(program_, kids_[i], out); }
  // The same but for an empty cell, which is no number here.
  bool NumberIn(size_t i, double& out) { return i < count_ && ev_.NumberIn(program_, kids_[i], out); }
  // A truth value given as it is, as a number or as a comparison of two
  // numbers (Evaluator::TruthLeaf); false for any other argument.
  bool TruthLeaf(size_t i, bool& out) { return i < count_ && ev_.TruthLeaf(program_, kids_[i], out); }
  // The block of an argument written as a reference to one sheet's cells,
  // without a value made; false for any other argument.
  bool Reference(size_t i, Area& out) const { return i < count_ && ev_.Reference(program_, kids_[i], out); }
  // The argument as one value.
  Value Scalar(size_t i) {
    Value v = Get(i);
    if (v.kind == Kind::Ref || v.kind == Kind::Array) v = ev_.Deref(v);
    return v;
  }
  Evaluator& Ev() { return ev_; }

 private:
  Evaluator& ev_;
  const Program& program_;
  const uint32_t* kids_;
  uint32_t count_;
  bool threeD_;
};

struct Function {
  std::string_view name;
  uint8_t minArgs, maxArgs;
  Value (*call)(Args&);
  bool isVolatile = false;
  bool arrayArgs = false;  // its arguments are calculated as arrays (SUMPRODUCT)
  bool threeD = false;     // it takes 3-D references (Jan:Dec!B5)
};

// The table's entry for a name in capitals; -1 when there is none.
int FindFunction(std::string_view upperName);
// The table's first entry, at hand for every call.
extern const Function* const kFunctionTable;
inline const Function& FunctionAt(int index) { return kFunctionTable[index]; }
// Every entry, in the table's order.
size_t FunctionCount();

}  // namespace excel::calc
