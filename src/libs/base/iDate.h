#pragma once
// Date routines of the base library.

#include <string>

#include "platform/vba/Variant.h"

namespace TWBaseLib {

class iDate : public vba::Object {
 public:
  static constexpr const char* kKind = "TWBaseLib.iDate";
  std::string TypeName() const override { return "iDate"; }
};

}  // namespace TWBaseLib
