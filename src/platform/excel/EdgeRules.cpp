#include "platform/excel/EdgeRules.h"

#include "platform/excel/Palette.h"
#include "platform/excel/Refusals.h"

namespace excel::edge {

int32_t LineStyleArgument(const vba::Variant& v, const char* kind, const char* member) {
  int32_t s = LongArgument(v, kind, member);
  switch (s) {
    case xlContinuous:
    case xlDash:
    case xlDashDot:
    case xlDashDotDot:
    case xlDot:
    case xlDouble:
    case xlSlantDashDot:
    case xlLineStyleNone:
      return s;
    default:
      UnableToSet(kind, member);
  }
}

int32_t WeightArgument(const vba::Variant& v, const char* kind, const char* member) {
  int32_t w = LongArgument(v, kind, member);
  if (w != xlHairline && w != xlThin && w != xlMedium && w != xlThick) UnableToSet(kind, member);
  return w;
}

int32_t ColorArgument(const vba::Variant& v, const char* kind, const char* member) {
  int32_t c = LongArgument(v, kind, member);
  if (c < 0 || c > 0xFFFFFF) UnableToSet(kind, member);
  return c;
}

int32_t ColorIndexArgument(const vba::Variant& v, const char* kind, const char* member) {
  int32_t n = LongArgument(v, kind, member);
  if (n != xlColorIndexAutomatic && n != xlColorIndexNone && (n < 1 || n > Palette::kSize))
    UnableToSet(kind, member);
  return n;
}

void SetLineStyle(EdgeFormat& e, int32_t lineStyle) {
  if (lineStyle == xlLineStyleNone) {
    e = EdgeFormat{};
    return;
  }
  if (!e.HasLine()) e = EdgeFormat{lineStyle, xlThin, kAutomaticColor};
  e.lineStyle = lineStyle;
}

void SetWeight(EdgeFormat& e, int32_t weight) {
  if (!e.HasLine()) e.lineStyle = xlContinuous;
  e.weight = weight;
}

void SetColor(EdgeFormat& e, int32_t rgb) {
  if (!e.HasLine()) e = EdgeFormat{xlContinuous, xlThin, kAutomaticColor};
  e.color = rgb;
}

int32_t LineStyleOf(const EdgeFormat& e) { return e.lineStyle; }

int32_t WeightOf(const EdgeFormat& e) {
  if (!e.HasLine()) return xlThin;
  if (e.lineStyle == xlDouble) return xlThick;
  return e.weight;
}

int32_t ColorOf(const EdgeFormat& e) { return e.HasLine() && e.color != kAutomaticColor ? e.color : 0; }

}  // namespace excel::edge
