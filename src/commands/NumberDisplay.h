#pragma once
// The number display commands (module mMacros), each one undo step: one
// decimal place more or less through Excel's own built-in commands, numeric
// constants divided or multiplied by ten, the font size one step up or down.

#include <cstdint>
#include <memory>

namespace excel {
class Range;
}

namespace mMacros {

void IncreaseDecimal();
void DecreaseDecimal();
void DivideByTen();
void MultiplyByTen();
void IncreaseFontSize();
void DecreaseFontSize();

// Multiplies (bMultiply) or divides by ten every numeric constant of the
// current selection; vRange only says whether there is one (Nothing: the
// selection is taken).
void ScaleByTen(const std::shared_ptr<excel::Range>& vRange, bool bMultiply);

// The font size after one step from the given whole size: up by 1 below 14,
// else by 2; down by 1 below 15, else by 2.
int32_t NextFontSize(int32_t size, bool up);

}  // namespace mMacros
