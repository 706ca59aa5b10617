#pragma once
// How Office compares a caption given as a key (Controls("Text")) with a
// control's caption: accelerator marks and case do not count.

#include <string>
#include <string_view>

namespace office {

// The caption folded to lower case with every "&" left out, so that
// accelerator marks (and the doubled literal ampersand) do not count.
std::string CaptionKey(std::string_view caption);

bool CaptionMatches(std::string_view caption, std::string_view key);

}  // namespace office
