#pragma once
// Command-bar services of the Excel library: Excel's menus, pop-ups, buttons, toolbars.

#include <string>

#include "platform/vba/Variant.h"

namespace TWXLLib {

class iMenu : public vba::Object {
 public:
  static constexpr const char* kKind = "TWXLLib.iMenu";
  std::string TypeName() const override { return "iMenu"; }
};

}  // namespace TWXLLib
