#pragma once
// The base library's hot-key manager: the display names of a product's
// commands by macro index.

#include <cstdint>
#include <map>
#include <string>

#include "platform/vba/Variant.h"

namespace TWBaseLib {

class iHotKeys : public vba::Object {
 public:
  static constexpr const char* kKind = "TWBaseLib.iHotKeys";
  std::string TypeName() const override { return "iHotKeys"; }

  // The display name of the command: the name last put in force for the
  // index, else the library's own name of that command (text 10 * (2000 +
  // index)); "" for an index the manager knows nothing of.
  std::string MacroName(int32_t vMacroIndex);
  // Takes a new display name for the index; it is in force once
  // ApplyMacroNames has been called.
  void SetMacroName(int32_t vMacroIndex, const std::string& vName);
  // Puts every name taken since the last call in force.
  void ApplyMacroNames();

 private:
  std::map<int32_t, std::string> pending_;
  std::map<int32_t, std::string> names_;
};

}  // namespace TWBaseLib
