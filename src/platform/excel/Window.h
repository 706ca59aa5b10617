#pragma once
// A workbook window. Each workbook has one; it shows the workbook's active
// sheet and that sheet's selection.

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

  // --- The stand-in's own.
  std::shared_ptr<Workbook> Book() const { return book_.lock(); }

 private:
  std::weak_ptr<Workbook> book_;
};

}  // namespace excel
