#pragma once
// The base library's hot-key manager.

#include <string>

#include "platform/vba/Variant.h"

namespace TWBaseLib {

class iHotKeys : public vba::Object {
 public:
  static constexpr const char* kKind = "TWBaseLib.iHotKeys";
  std::string TypeName() const override { return "iHotKeys"; }
};

}  // namespace TWBaseLib
