#pragma once
// The command dispatcher of module mTWX: runs one worksheet command by its
// macro id, between two notifications to the base library's product object.

#include <cstdint>
#include <optional>

#include "platform/vba/Variant.h"

namespace mTWX {

// vMacroIndex: a whole number, or a text "index" or "index.number". False
// when the Excel library says no command may run now or cannot be asked
// (nothing is notified then); True otherwise, also when the id names no
// command.
bool RunMacroByIndex(const vba::Variant& vMacroIndex);

// The command notification: False before a command, True after it.
void SignalMacroRun(bool bAfter);

// What a macro id asks for: the table index it names (none when it names no
// command) and the argument number after the point (0 without one).
struct MacroCall {
  std::optional<int32_t> index;
  int32_t argument = 0;
};
MacroCall ResolveMacroId(const vba::Variant& vMacroIndex);

}  // namespace mTWX
