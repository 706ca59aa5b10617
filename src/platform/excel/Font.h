#pragma once
// The font of a range's cells. It refers to the cells, so it reads and
// writes what they hold now.

#include <memory>
#include <string>

#include "platform/vba/Variant.h"

namespace excel {

class Range;

class Font : public vba::Object {
 public:
  explicit Font(std::shared_ptr<Range> range) : range_(std::move(range)) {}
  std::string TypeName() const override { return "Font"; }

  vba::Variant Name() const;
  void Name(const vba::Variant& value);
  // Points, 1..409, kept to a twentieth of a point.
  vba::Variant Size() const;
  void Size(const vba::Variant& value);
  vba::Variant Bold() const;
  void Bold(const vba::Variant& value);
  vba::Variant Italic() const;
  void Italic(const vba::Variant& value);
  // xlUnderlineStyle...; True and False as single and none.
  vba::Variant Underline() const;
  void Underline(const vba::Variant& value);
  vba::Variant Strikethrough() const;
  void Strikethrough(const vba::Variant& value);
  // RGB; the automatic colour reads 0.
  vba::Variant Color() const;
  void Color(const vba::Variant& value);
  // The nearest palette entry of the workbook, xlColorIndexAutomatic for the
  // automatic colour; setting n gives the palette's n-th colour.
  vba::Variant ColorIndex() const;
  void ColorIndex(const vba::Variant& value);
  std::shared_ptr<Range> Parent() const;

 private:
  std::shared_ptr<Range> range_;
};

}  // namespace excel
