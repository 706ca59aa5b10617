#pragma once
// A workbook window. Each workbook has one; it shows the workbook's active
// sheet and that sheet's selection.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/vba/Variant.h"

namespace excel {

class Workbook;
class Worksheet;
class Range;

class Window : public vba::Object {
 public:
  explicit Window(std::weak_ptr<Workbook> book) : book_(std::move(book)) {}
  std::string TypeName() const override { return "Window"; }

  std::string Caption() const;
  void Activate();
  std::shared_ptr<Worksheet> ActiveSheet() const;
  std::shared_ptr<Range> ActiveCell() const;
  // A Range, another object, or Nothing.
  vba::ObjectRef Selection() const;
  std::shared_ptr<Workbook> Parent() const;
  // The percentage the window shows its active sheet at, kept per sheet
  // (100 at first); 10..400, anything else is refused.
  vba::Variant Zoom() const;
  void Zoom(const vba::Variant& value);
  // Whether the window shows the gridlines of its active sheet, kept per
  // sheet (on at first); refused while a chart sheet is active.
  bool DisplayGridlines() const;
  void DisplayGridlines(bool value);
  // xlNormal, xlMaximized or xlMinimized (maximized at first).
  int32_t WindowState() const;
  void WindowState(int32_t value);

  // --- The stand-in's own.
  std::shared_ptr<Workbook> Book() const { return book_.lock(); }

 private:
  std::weak_ptr<Workbook> book_;
  std::map<std::weak_ptr<const Worksheet>, int32_t, std::owner_less<std::weak_ptr<const Worksheet>>> zoom_;
  std::map<std::weak_ptr<const Worksheet>, bool, std::owner_less<std::weak_ptr<const Worksheet>>> gridlines_;
  int32_t windowState_ = -4137;  // xlMaximized
};

}  // namespace excel
