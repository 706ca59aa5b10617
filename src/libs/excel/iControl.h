#pragma once
// Dialog-control services of the Excel library: numeric text boxes, read-only text.

#include <string>

#include "platform/vba/Variant.h"

namespace TWXLLib {

class iControl : public vba::Object {
 public:
  static constexpr const char* kKind = "TWXLLib.iControl";
  std::string TypeName() const override { return "iControl"; }
};

}  // namespace TWXLLib
