#pragma once
// The colour and value cycle commands (module mMacros): each hands the
// selection to its value cycle of the live settings, which steps it to the
// next value, or to the one vToggleIndex names (above 0).

#include <cstdint>

namespace mMacros {

// Font colours, each one undo step; the conditional formats go.
void ApplyMyColorToggle1(int32_t vToggleIndex);
void ApplyMyColorToggle2(int32_t vToggleIndex);
void ApplyMyColorToggle3(int32_t vToggleIndex);
void ApplyMyColorToggle4(int32_t vToggleIndex);
void ApplyMyColorToggle5(int32_t vToggleIndex);
// Indent levels; the conditional formats go.
void ApplyIndentToggle(int32_t vToggleIndex);
void ApplyRightIndentToggle(int32_t vToggleIndex);
// Sizes; the conditional formats stay.
void ApplyRowHeightToggle(int32_t vToggleIndex);
void ApplyColWidthToggle(int32_t vToggleIndex);

}  // namespace mMacros
