#pragma once
// Array services of the base library: sorting and bounds.

#include <string>

#include "platform/vba/Variant.h"

namespace TWBaseLib {

class iSort : public vba::Object {
 public:
  static constexpr const char* kKind = "TWBaseLib.iSort";
  std::string TypeName() const override { return "iSort"; }
};

}  // namespace TWBaseLib
