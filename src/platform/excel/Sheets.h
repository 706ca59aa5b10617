#pragma once
// A workbook's sheets in tab order (Sheets and Worksheets; chart sheets are
// not modelled yet, so both hold the same worksheets).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/vba/Variant.h"

namespace excel {

class Workbook;
class Worksheet;

class Sheets : public vba::Object {
 public:
  explicit Sheets(std::shared_ptr<Workbook> book) : book_(std::move(book)) {}
  std::string TypeName() const override { return "Sheets"; }

  int32_t Count() const;
  // By position (1-based) or by name (any case); error 9 when there is none.
  std::shared_ptr<Worksheet> Item(const vba::Variant& index) const;
  std::shared_ptr<Worksheet> operator()(const vba::Variant& index) const { return Item(index); }
  // A new worksheet before or after the given sheet (a Worksheet), or before
  // the active sheet when neither is given; it becomes the active sheet.
  std::shared_ptr<Worksheet> Add(const vba::Variant& Before = {}, const vba::Variant& After = {});
  std::shared_ptr<Workbook> Parent() const;

  std::vector<std::shared_ptr<Worksheet>>::const_iterator begin() const;
  std::vector<std::shared_ptr<Worksheet>>::const_iterator end() const;

 private:
  std::shared_ptr<Workbook> book_;
};

}  // namespace excel
