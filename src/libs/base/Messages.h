#pragma once
// The base library's message texts by number: one table, in Messages.cpp.

#include <cstdint>
#include <optional>
#include <string>

namespace TWBaseLib::messages {

// The text of message id; no value when the table has no such number.
std::optional<std::string> Text(int32_t id);

}  // namespace TWBaseLib::messages
