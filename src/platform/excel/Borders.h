#pragma once
// The border lines of a range: Borders as a whole (every line around and
// between its cells) and Border, one index of it. Neighbouring cells share
// the line between them; diagonals belong to each cell.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/vba/Variant.h"

namespace excel {

class Range;
class Border;

class Borders : public vba::Object {
 public:
  explicit Borders(std::shared_ptr<Range> range) : range_(std::move(range)) {}
  std::string TypeName() const override { return "Borders"; }

  // xlDiagonalDown (5) .. xlInsideHorizontal (12); others are refused.
  std::shared_ptr<Border> Item(int32_t index) const;
  std::shared_ptr<Border> operator()(int32_t index) const { return Item(index); }
  // Read over the left, top, bottom, right and inside lines; set on all of
  // them. Color reads 0 where the lines differ, the others Null.
  vba::Variant LineStyle() const;
  void LineStyle(const vba::Variant& value);
  vba::Variant Weight() const;
  void Weight(const vba::Variant& value);
  vba::Variant Color() const;
  void Color(const vba::Variant& value);
  vba::Variant ColorIndex() const;
  void ColorIndex(const vba::Variant& value);
  std::shared_ptr<Range> Parent() const;

 private:
  std::shared_ptr<Range> range_;
};

}  // namespace excel
