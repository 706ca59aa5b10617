#include "platform/office/DecimalFormats.h"

#include <vector>

namespace office {

namespace {

constexpr int kMaxDecimals = 30;

bool IsPlaceholder(char c) { return c == '0' || c == '#' || c == '?'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view word) {
  if (at + word.size() > text.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (Lower(text[at + i]) != Lower(word[i])) return false;
  return true;
}

// The sections of a format, split at ";" outside quotes and escapes.
std::vector<std::string> Sections(std::string_view format) {
  std::vector<std::string> sections(1);
  bool quoted = false;
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (!quoted && c == '\\' && i + 1 < format.size()) {
      sections.back() += c;
      sections.back() += format[++i];
      continue;
    }
    if (c == '"') quoted = !quoted;
    if (!quoted && c == ';') {
      sections.emplace_back();
      continue;
    }
    sections.back() += c;
  }
  return sections;
}

// Where the codes of a section stand, outside quotes, escapes, brackets and
// the characters that "_" and "*" take.
struct Layout {
  bool general = false;
  bool dateOrText = false;
  size_t point = std::string::npos;        // the decimal point
  size_t lastInteger = std::string::npos;  // last placeholder before it (or of the mantissa)
  size_t lastDecimal = std::string::npos;  // last placeholder after it
};

Layout Scan(const std::string& s) {
  Layout l;
  bool exponent = false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {
      size_t close = s.find('"', i + 1);
      i = close == std::string::npos ? s.size() : close;
      continue;
    }
    if (c == '\\' || c == '_' || c == '*') {
      ++i;
      continue;
    }
    if (c == '[') {
      size_t close = s.find(']', i + 1);
      i = close == std::string::npos ? s.size() : close;
      continue;
    }
    if (StartsWithNoCase(s, i, "general")) {
      l.general = true;
      i += 6;
      continue;
    }
    char low = Lower(c);
    if (c == '@' || low == 'd' || low == 'm' || low == 'y' || low == 'h' || low == 's' ||
        StartsWithNoCase(s, i, "am/pm") || StartsWithNoCase(s, i, "a/p")) {
      l.dateOrText = true;
      continue;
    }
    if (low == 'e' && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) {
      exponent = true;
      continue;
    }
    if (exponent) continue;
    if (c == '.' && l.point == std::string::npos) {
      l.point = i;
      continue;
    }
    if (IsPlaceholder(c)) (l.point == std::string::npos ? l.lastInteger : l.lastDecimal) = i;
  }
  return l;
}

std::string Zeros(int n) { return n > 0 ? "." + std::string(size_t(n), '0') : std::string(); }

std::string StepSection(const std::string& s, int delta, int decimalsShown) {
  Layout l = Scan(s);
  if (l.dateOrText) return s;
  if (l.general) {
    int n = decimalsShown + delta;
    if (n < 0 || n > kMaxDecimals) return s;
    return "0" + Zeros(n);
  }
  if (l.point == std::string::npos) {
    if (delta < 0 || l.lastInteger == std::string::npos) return s;
    return s.substr(0, l.lastInteger + 1) + ".0" + s.substr(l.lastInteger + 1);
  }
  int decimals = 0;
  for (size_t i = l.point + 1; l.lastDecimal != std::string::npos && i <= l.lastDecimal; ++i)
    if (IsPlaceholder(s[i])) ++decimals;
  if (delta > 0) {
    if (decimals >= kMaxDecimals) return s;
    size_t after = l.lastDecimal == std::string::npos ? l.point : l.lastDecimal;
    return s.substr(0, after + 1) + "0" + s.substr(after + 1);
  }
  if (decimals == 0) return s.substr(0, l.point) + s.substr(l.point + 1);
  std::string out = s.substr(0, l.lastDecimal) + s.substr(l.lastDecimal + 1);
  if (decimals == 1) out.erase(l.point, 1);
  return out;
}

}  // namespace

std::string StepDecimals(std::string_view format, int delta, int decimalsShown) {
  std::string out;
  bool first = true;
  for (const std::string& section : Sections(format)) {
    if (!first) out += ';';
    first = false;
    out += StepSection(section, delta, decimalsShown);
  }
  return out;
}

int DecimalsShown(std::string_view generalText) {
  size_t point = generalText.find('.');
  if (point == std::string_view::npos) return 0;
  int n = 0;
  for (size_t i = point + 1; i < generalText.size() && generalText[i] >= '0' && generalText[i] <= '9'; ++i) ++n;
  return n;
}

}  // namespace office
