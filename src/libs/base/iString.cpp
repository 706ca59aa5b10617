#include "libs/base/iString.h"

#include <algorithm>

#include "libs/base/Messages.h"
#include "platform/vba/Error.h"
#include "platform/vba/Faults.h"

namespace TWBaseLib {

namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string iString::GetMessage(int32_t id, int32_t form) {
  if (vba::faults::Enter(kKind, "GetMessage")) return {};
  if (form != 1) vba::Raise(vba::err::InvalidProcedureCall);
  return messages::Text(id).value_or(std::string());
}

std::string iString::MakeSafeName(const std::string& text, int32_t form1, int32_t form2) {
  if (vba::faults::Enter(kKind, "MakeSafeName")) return {};
  if (form1 != 0 || form2 != 0) vba::Raise(vba::err::InvalidProcedureCall);
  static constexpr char kHex[] = "0123456789ABCDEF";
  bool allDigits = std::all_of(text.begin(), text.end(), IsAsciiDigit);
  std::string key;
  key.reserve(text.size() + 2);
  // A name may not start with a digit; "_." is never produced by the escape,
  // so the prefix keeps keys distinct.
  if (!text.empty() && IsAsciiDigit(text.front()) && !allDigits) key += "_.";
  for (char c : text) {
    if (IsAsciiLetter(c) || IsAsciiDigit(c)) {
      key += c;
    } else {
      auto b = static_cast<unsigned char>(c);
      key += '_';
      key += kHex[b >> 4];
      key += kHex[b & 0x0F];
    }
  }
  return key;
}

std::string iString::ConvertNumberFormat(const std::string& text) {
  if (vba::faults::Enter(kKind, "ConvertNumberFormat")) return {};
  return text;
}

int32_t iString::GetVersionCode(const std::string& versionText) {
  if (vba::faults::Enter(kKind, "GetVersionCode")) return {};
  size_t digits = 0;
  while (digits < versionText.size() && IsAsciiDigit(versionText[digits])) ++digits;
  if (digits == 0) return 0;
  const int major = digits > 4 ? 9999 : std::stoi(versionText.substr(0, digits));
  return major < 10 ? 1 : 2;
}

int32_t iString::InStrOutsideQuotes(int32_t start, const std::string& text, const std::string& find,
                                    const std::string& quote) {
  if (vba::faults::Enter(kKind, "InStrOutsideQuotes")) return {};
  if (start < 1) vba::Raise(vba::err::InvalidProcedureCall);
  const size_t from = size_t(start - 1);
  if (find.empty()) return from <= text.size() ? start : 0;
  bool quoted = false;
  for (size_t i = 0; i < text.size();) {
    if (!quote.empty() && text.compare(i, quote.size(), quote) == 0) {
      quoted = !quoted;
      i += quote.size();
      continue;
    }
    if (!quoted && i >= from && text.compare(i, find.size(), find) == 0) return int32_t(i + 1);
    ++i;
  }
  return 0;
}

int32_t iString::CountTrailing(const std::string& text, const std::string& character) {
  if (vba::faults::Enter(kKind, "CountTrailing")) return {};
  if (character.empty()) return 0;
  int32_t count = 0;
  size_t end = text.size();
  while (end >= character.size() && text.compare(end - character.size(), character.size(), character) == 0) {
    end -= character.size();
    ++count;
  }
  return count;
}

}  // namespace TWBaseLib
