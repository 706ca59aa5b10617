#include "libs/base/iHotKeys.h"

#include "libs/base/Messages.h"
#include "platform/vba/Faults.h"

namespace TWBaseLib {

namespace {

// The command names stand at 20000, 20010, ... so that each command keeps
// the four texts after its name for itself.
constexpr int64_t kFirstCommandText = 20000;
constexpr int64_t kTextsPerCommand = 10;

}  // namespace

std::string iHotKeys::MacroName(int32_t vMacroIndex) {
  if (vba::faults::Enter(kKind, "MacroName")) return {};
  if (auto it = names_.find(vMacroIndex); it != names_.end()) return it->second;
  if (vMacroIndex < 0) return {};
  const int64_t id = kFirstCommandText + kTextsPerCommand * int64_t(vMacroIndex);
  if (id > INT32_MAX) return {};
  return messages::Text(int32_t(id)).value_or(std::string());
}

void iHotKeys::SetMacroName(int32_t vMacroIndex, const std::string& vName) {
  if (vba::faults::Enter(kKind, "SetMacroName")) return;
  pending_[vMacroIndex] = vName;
}

void iHotKeys::ApplyMacroNames() {
  if (vba::faults::Enter(kKind, "ApplyMacroNames")) return;
  for (auto& [index, name] : pending_) names_[index] = std::move(name);
  pending_.clear();
}

}  // namespace TWBaseLib
