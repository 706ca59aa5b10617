#pragma once
// The values a formula works with while it is calculated: Excel's kinds
// (empty, number, text, Boolean, error), a reference to cells (one block, or
// several for a union) and an array (a constant {1,2;3,4} or a range read as
// one).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/excel/Reference.h"
#include "platform/vba/Variant.h"

namespace excel::calc {

class SheetCalc;

enum class Kind : uint8_t { Empty, Number, Text, Boolean, Error, Ref, Array };

// One block of one sheet's cells.
struct Area {
  SheetCalc* sheet = nullptr;
  Rect rect;
  friend bool operator==(const Area&, const Area&) = default;
};

struct Matrix;

struct Value {
  Kind kind = Kind::Empty;
  bool boolean = false;
  int32_t error = 0;  // vba::xlErr code
  double number = 0;
  std::string text;
  Area area;                                    // Ref: the first (or only) block
  std::shared_ptr<const std::vector<Area>> more;  // Ref: every block of a union
  std::shared_ptr<const Matrix> array;

  static Value Num(double n) {
    Value v;
    v.kind = Kind::Number;
    v.number = n;
    return v;
  }
  static Value Str(std::string s) {
    Value v;
    v.kind = Kind::Text;
    v.text = std::move(s);
    return v;
  }
  static Value Bool(bool b) {
    Value v;
    v.kind = Kind::Boolean;
    v.boolean = b;
    return v;
  }
  static Value Err(int32_t code) {
    Value v;
    v.kind = Kind::Error;
    v.error = code;
    return v;
  }
  static Value RefTo(SheetCalc* sheet, const Rect& rect) {
    Value v;
    v.kind = Kind::Ref;
    v.area = Area{sheet, rect};
    return v;
  }
  static Value Areas(std::vector<Area> areas) {
    Value v;
    v.kind = Kind::Ref;
    v.area = areas.front();
    if (areas.size() > 1) v.more = std::make_shared<const std::vector<Area>>(std::move(areas));
    return v;
  }
  static Value ArrayOf(std::shared_ptr<const Matrix> m) {
    Value v;
    v.kind = Kind::Array;
    v.array = std::move(m);
    return v;
  }

  bool IsError() const { return kind == Kind::Error; }
  bool IsRef() const { return kind == Kind::Ref; }
  // The blocks of a reference, one or more (while the value lasts).
  std::span<const Area> AreaList() const {
    return more ? std::span<const Area>(*more) : std::span<const Area>(&area, 1);
  }
  size_t AreaCount() const { return more ? more->size() : 1; }
  // A 3-D reference: blocks of more than one sheet.
  bool SpansSheets() const {
    if (!more) return false;
    for (const Area& a : *more)
      if (a.sheet != area.sheet) return true;
    return false;
  }
};

// Rows of values, row by row.
struct Matrix {
  int32_t rows = 0, columns = 0;
  std::vector<Value> items;

  Matrix() = default;
  Matrix(int32_t r, int32_t c) : rows(r), columns(c), items(size_t(r) * size_t(c)) {}
  Value& At(int32_t r, int32_t c) { return items[size_t(r) * size_t(columns) + size_t(c)]; }
  const Value& At(int32_t r, int32_t c) const { return items[size_t(r) * size_t(columns) + size_t(c)]; }
};

// A cell's value as a formula reads it (a date is its serial number).
Value FromVariant(const vba::Variant& v);
// The same for a number (Double, Integer or Long), told apart from the other
// kinds inline, without a value made; false for any other kind.
inline bool NumberOf(const vba::Variant& v, double& out) { return v.ReadNumber(out); }
// A result as the cell keeps it: empty reads as 0, a reference or an array
// must have been reduced to one value before.
vba::Variant ToVariant(const Value& v);

}  // namespace excel::calc
