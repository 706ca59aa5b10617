#pragma once
// The windows of a workbook or of the application.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/vba/Variant.h"

namespace excel {

class Window;

class Windows : public vba::Object {
 public:
  explicit Windows(std::vector<std::shared_ptr<Window>> windows) : windows_(std::move(windows)) {}
  std::string TypeName() const override { return "Windows"; }

  int32_t Count() const;
  // 1-based, or by caption; error 9 when there is none.
  std::shared_ptr<Window> Item(const vba::Variant& index) const;
  std::shared_ptr<Window> operator()(const vba::Variant& index) const { return Item(index); }

  std::vector<std::shared_ptr<Window>>::const_iterator begin() const;
  std::vector<std::shared_ptr<Window>>::const_iterator end() const { return windows_.end(); }

 private:
  std::vector<std::shared_ptr<Window>> windows_;
};

}  // namespace excel
