#pragma once
// A worksheet's outline (Worksheet.Outline): showing levels of its row and
// column groups. The levels themselves are kept with each row and column.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/vba/Variant.h"

namespace excel {

class Worksheet;

// Eight levels: 1 is outside every group, files store 0 to 7.
inline constexpr int32_t kMaxOutlineLevel = 8;

class Outline : public vba::Object {
 public:
  explicit Outline(std::shared_ptr<Worksheet> sheet) : sheet_(std::move(sheet)) {}
  std::string TypeName() const override { return "Outline"; }

  // Shows the first n levels of the rows (columns): grouped rows deeper than
  // that are hidden, the others shown; rows outside every group keep their
  // state. 0 or omitted leaves that direction alone; with both so, or a
  // negative level, it is refused.
  void ShowLevels(const vba::Variant& RowLevels = {}, const vba::Variant& ColumnLevels = {});
  std::shared_ptr<Worksheet> Parent() const;

 private:
  std::shared_ptr<Worksheet> sheet_;
};

}  // namespace excel
