#pragma once
// How a border line reads and how a set changes it, shared by Border and
// Borders: the properties are interlocked, so a set on a missing line draws
// a continuous thin one first.

#include <cstdint>

#include "platform/excel/CellFormat.h"
#include "platform/vba/Variant.h"

namespace excel::edge {

// Checked arguments; anything else is refused as kind.member.
int32_t LineStyleArgument(const vba::Variant& v, const char* kind, const char* member);
int32_t WeightArgument(const vba::Variant& v, const char* kind, const char* member);
int32_t ColorArgument(const vba::Variant& v, const char* kind, const char* member);
// 1..56, xlColorIndexAutomatic or xlColorIndexNone.
int32_t ColorIndexArgument(const vba::Variant& v, const char* kind, const char* member);

void SetLineStyle(EdgeFormat& e, int32_t lineStyle);
void SetWeight(EdgeFormat& e, int32_t weight);
// rgb or kAutomaticColor.
void SetColor(EdgeFormat& e, int32_t rgb);

int32_t LineStyleOf(const EdgeFormat& e);
// A missing line reads xlThin, a double line xlThick.
int32_t WeightOf(const EdgeFormat& e);
// A missing or automatic line reads 0.
int32_t ColorOf(const EdgeFormat& e);

}  // namespace excel::edge
