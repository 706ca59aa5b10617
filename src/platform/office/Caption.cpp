#include "platform/office/Caption.h"

namespace office {

std::string CaptionKey(std::string_view caption) {
  std::string key;
  key.reserve(caption.size());
  for (char c : caption) {
    if (c == '&') continue;
    key += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  }
  return key;
}

bool CaptionMatches(std::string_view caption, std::string_view key) { return CaptionKey(caption) == CaptionKey(key); }

}  // namespace office
