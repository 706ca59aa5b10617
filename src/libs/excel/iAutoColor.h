#pragma once
// AutoColor of the Excel library: its switch and colours, runs on ranges, sheets and workbooks.

#include <string>

#include "platform/vba/Variant.h"

namespace TWXLLib {

class iAutoColor : public vba::Object {
 public:
  static constexpr const char* kKind = "TWXLLib.iAutoColor";
  std::string TypeName() const override { return "iAutoColor"; }

  // The name of the colour cycle whose font colours AutoColor leaves alone.
  std::string GetNoAutoColorToggleName();
};

}  // namespace TWXLLib
