#include "libs/base/iConst.h"

#include "platform/vba/Faults.h"

namespace TWBaseLib {

std::string iConst::MacroRunTag() {
  if (vba::faults::Enter(kKind, "MacroRunTag", vba::faults::Access::Get)) return {};
  return "TWMacroRun";
}

int32_t iConst::IndentLevelVersionCode() {
  if (vba::faults::Enter(kKind, "IndentLevelVersionCode", vba::faults::Access::Get)) return {};
  return 2;
}

}  // namespace TWBaseLib
