#pragma once
// A chart sheet: a tab of its own in the workbook's Sheets, beside the
// worksheets. Its chart itself (series, axes) is not modelled.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/vba/Variant.h"

namespace excel {

class Workbook;

class Chart : public vba::Object, public std::enable_shared_from_this<Chart> {
 public:
  Chart(std::weak_ptr<Workbook> book, std::string name) : book_(std::move(book)), name_(std::move(name)) {}
  std::string TypeName() const override { return "Chart"; }

  std::string Name() const;
  // The position among all the workbook's sheets (Sheets), 1-based.
  int32_t Index() const;
  // xlSheetVisible, xlSheetHidden or xlSheetVeryHidden (True and False as -1
  // and 0); hiding the last visible sheet is refused.
  int32_t Visible() const;
  void Visible(const vba::Variant& value);
  // Makes it the workbook's active sheet and the workbook the active one;
  // refused for a hidden chart sheet.
  void Activate();
  void Select();
  std::shared_ptr<Workbook> Parent() const;

  // --- The stand-in's own.
  const std::string& SheetName() const { return name_; }
  std::shared_ptr<Workbook> Book() const { return book_.lock(); }
  bool IsVisible() const { return visible_ == -1; }

 private:
  std::weak_ptr<Workbook> book_;
  std::string name_;
  int32_t visible_ = -1;
};

}  // namespace excel
