#pragma once
// Document properties of the base library.

#include <string>

#include "platform/vba/Variant.h"

namespace TWBaseLib {

class iDocProp : public vba::Object {
 public:
  static constexpr const char* kKind = "TWBaseLib.iDocProp";
  std::string TypeName() const override { return "iDocProp"; }
};

}  // namespace TWBaseLib
