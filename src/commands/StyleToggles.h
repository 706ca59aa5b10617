#pragma once
// The style cycle commands (module mMacros): each steps the selection to the
// next style of one style cycle of the live settings, or to the member
// vToggleIndex names (above 0), and removes the selection's conditional
// formats.

#include <cstdint>

namespace mMacros {

void ApplyGeneralStyleToggle(int32_t vToggleIndex);
void ApplyCurrencyStyleToggle(int32_t vToggleIndex);
void ApplyPercentStyleToggle(int32_t vToggleIndex);
void ApplyMultipleStyleToggle(int32_t vToggleIndex);
void ApplyDateStyleToggle(int32_t vToggleIndex);
// Then shows in red the values above 1, between 0.00001 and .99999 and below 0.
void ApplyBinaryStyleToggle(int32_t vToggleIndex);
void ApplyUnderlineStyleToggle(int32_t vToggleIndex);
// First unmerges the selection.
void ApplyCenterStyleToggle(int32_t vToggleIndex);
void ApplyHAlignStyleToggle(int32_t vToggleIndex);
void ApplyVAlignStyleToggle(int32_t vToggleIndex);
void ApplyBorderStyleToggle(int32_t vToggleIndex);
void ApplyCellColorStyleToggle(int32_t vToggleIndex);
void ApplyMyStyleToggle1(int32_t vToggleIndex);
void ApplyMyStyleToggle2(int32_t vToggleIndex);
void ApplyMyStyleToggle3(int32_t vToggleIndex);
void ApplyMyStyleToggle4(int32_t vToggleIndex);
void ApplyMyStyleToggle5(int32_t vToggleIndex);
void ApplyMyStyleToggle6(int32_t vToggleIndex);
void ApplyMyStyleToggle7(int32_t vToggleIndex);
void ApplyMyStyleToggle8(int32_t vToggleIndex);
void ApplyMyStyleToggle9(int32_t vToggleIndex);
void ApplyMyStyleToggle10(int32_t vToggleIndex);
void ApplyMyStyleToggle11(int32_t vToggleIndex);
void ApplyMyStyleToggle12(int32_t vToggleIndex);
void ApplyMyStyleToggle13(int32_t vToggleIndex);
void ApplyMyStyleToggle14(int32_t vToggleIndex);
void ApplyMyStyleToggle15(int32_t vToggleIndex);

}  // namespace mMacros
