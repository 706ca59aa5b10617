#pragma once
// The fill of a range's cells. It refers to the cells, so it reads and
// writes what they hold now.

#include <memory>
#include <string>

#include "platform/vba/Variant.h"

namespace excel {

class Range;

class Interior : public vba::Object {
 public:
  explicit Interior(std::shared_ptr<Range> range) : range_(std::move(range)) {}
  std::string TypeName() const override { return "Interior"; }

  // RGB; no fill reads 16777215 (white).
  vba::Variant Color() const;
  void Color(const vba::Variant& value);
  // The nearest palette entry, xlColorIndexNone for no fill; setting
  // xlColorIndexNone (or xlColorIndexAutomatic) removes the fill.
  vba::Variant ColorIndex() const;
  void ColorIndex(const vba::Variant& value);
  // xlPatternNone without fill, xlPatternSolid once a colour is set.
  vba::Variant Pattern() const;
  void Pattern(const vba::Variant& value);
  std::shared_ptr<Range> Parent() const;

 private:
  std::shared_ptr<Range> range_;
};

}  // namespace excel
