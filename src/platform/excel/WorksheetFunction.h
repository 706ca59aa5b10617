#pragma once
// Excel's worksheet functions as VBA calls them (Application.WorksheetFunction).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/vba/Variant.h"

namespace excel {

class Application;

class WorksheetFunction : public vba::Object {
 public:
  explicit WorksheetFunction(std::weak_ptr<excel::Application> application) : application_(std::move(application)) {}
  std::string TypeName() const override { return "WorksheetFunction"; }

  // The values that are not empty: filled cells of ranges (a formula counts,
  // whatever its result), items of arrays, other arguments. One argument at
  // least (error 449 without).
  double CountA(const std::vector<vba::Variant>& args) const;

 private:
  std::weak_ptr<excel::Application> application_;
};

}  // namespace excel
