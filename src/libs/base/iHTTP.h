#pragma once
// Web access of the base library.

#include <string>

#include "platform/vba/Variant.h"

namespace TWBaseLib {

class iHTTP : public vba::Object {
 public:
  static constexpr const char* kKind = "TWBaseLib.iHTTP";
  std::string TypeName() const override { return "iHTTP"; }
};

}  // namespace TWBaseLib
