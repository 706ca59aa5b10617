#pragma once
// Table display of the Excel library: the key, macro and hot-key tables.

#include <string>

#include "platform/vba/Variant.h"

namespace TWXLLib {

class iDisplay : public vba::Object {
 public:
  static constexpr const char* kKind = "TWXLLib.iDisplay";
  std::string TypeName() const override { return "iDisplay"; }
};

}  // namespace TWXLLib
