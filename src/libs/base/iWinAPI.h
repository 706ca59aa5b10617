#pragma once
// System dialogs of the base library: colours, fonts, release of closed dialogs.

#include <string>

#include "platform/vba/Variant.h"

namespace TWBaseLib {

class iWinAPI : public vba::Object {
 public:
  static constexpr const char* kKind = "TWBaseLib.iWinAPI";
  std::string TypeName() const override { return "iWinAPI"; }
};

}  // namespace TWBaseLib
