#pragma once
// A workbook's sheets in tab order: Sheets holds worksheets and chart sheets,
// Worksheets only the worksheets, so their positions can differ.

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
  explicit Sheets(std::shared_ptr<Workbook> book, bool worksheetsOnly = false)
      : book_(std::move(book)), worksheetsOnly_(worksheetsOnly) {}
  std::string TypeName() const override { return "Sheets"; }

  int32_t Count() const;
  // By position (1-based) or by name (any case); error 9 when there is none.
  // As a Worksheet variable takes it: a chart sheet is a type mismatch (13).
  std::shared_ptr<Worksheet> Item(const vba::Variant& index) const;
  // The same sheet as an Object variable takes it: a Worksheet or a Chart.
  vba::ObjectRef ItemObject(const vba::Variant& index) const;
  std::shared_ptr<Worksheet> operator()(const vba::Variant& index) const { return Item(index); }
  // A new worksheet before or after the given sheet (a Worksheet), or before
  // the active sheet when neither is given; it becomes the active sheet.
  std::shared_ptr<Worksheet> Add(const vba::Variant& Before = {}, const vba::Variant& After = {});
  std::shared_ptr<Workbook> Parent() const;

  // For Each walks the worksheets.
  std::vector<std::shared_ptr<Worksheet>>::const_iterator begin() const;
  std::vector<std::shared_ptr<Worksheet>>::const_iterator end() const;

 private:
  vba::ObjectRef Find(const vba::Variant& index) const;

  std::shared_ptr<Workbook> book_;
  bool worksheetsOnly_;
};

}  // namespace excel
