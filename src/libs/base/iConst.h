#pragma once
// Constants of the base library.

#include <cstdint>
#include <string>

#include "platform/vba/Variant.h"

namespace TWBaseLib {

class iConst : public vba::Object {
 public:
  static constexpr const char* kKind = "TWBaseLib.iConst";
  std::string TypeName() const override { return "iConst"; }

  // The tag a product hands back with its command notifications.
  std::string MacroRunTag();

  // The version class of iString.GetVersionCode whose Excel holds a right
  // indent as the cells' indent level.
  int32_t IndentLevelVersionCode();
};

}  // namespace TWBaseLib
