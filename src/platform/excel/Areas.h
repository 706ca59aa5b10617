#pragma once
// The areas of a range, each a range of one block.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/vba/Variant.h"

namespace excel {

class Range;

class Areas : public vba::Object {
 public:
  explicit Areas(std::shared_ptr<Range> range) : range_(std::move(range)) {}
  std::string TypeName() const override { return "Areas"; }

  int32_t Count() const;
  // 1-based; error 1004 outside.
  std::shared_ptr<Range> Item(int32_t index) const;
  std::shared_ptr<Range> operator()(int32_t index) const { return Item(index); }
  std::shared_ptr<Range> Parent() const;

  // Iteration over the areas as ranges.
  std::vector<std::shared_ptr<Range>> List() const;

 private:
  std::shared_ptr<Range> range_;
};

}  // namespace excel
