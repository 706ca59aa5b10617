#pragma once
// Identifiers of the base library.

#include <string>

#include "platform/vba/Variant.h"

namespace TWBaseLib {

class iGUID : public vba::Object {
 public:
  static constexpr const char* kKind = "TWBaseLib.iGUID";
  std::string TypeName() const override { return "iGUID"; }
};

}  // namespace TWBaseLib
