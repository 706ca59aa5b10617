#pragma once
// Office's command-bar constants by their documented names and values.

#include <cstdint>

namespace office {

// MsoControlType
inline constexpr int32_t msoControlCustom = 0;
inline constexpr int32_t msoControlButton = 1;
inline constexpr int32_t msoControlEdit = 2;
inline constexpr int32_t msoControlDropdown = 3;
inline constexpr int32_t msoControlComboBox = 4;
inline constexpr int32_t msoControlPopup = 10;

// MsoButtonState
inline constexpr int32_t msoButtonUp = 0;
inline constexpr int32_t msoButtonDown = -1;
inline constexpr int32_t msoButtonMixed = 2;

// MsoBarPosition
inline constexpr int32_t msoBarLeft = 0;
inline constexpr int32_t msoBarTop = 1;
inline constexpr int32_t msoBarRight = 2;
inline constexpr int32_t msoBarBottom = 3;
inline constexpr int32_t msoBarFloating = 4;
inline constexpr int32_t msoBarPopup = 5;
inline constexpr int32_t msoBarMenuBar = 6;

// MsoBarType
inline constexpr int32_t msoBarTypeNormal = 0;
inline constexpr int32_t msoBarTypeMenuBar = 1;
inline constexpr int32_t msoBarTypePopup = 2;

// MsoBarProtection (flags)
inline constexpr int32_t msoBarNoProtection = 0;
inline constexpr int32_t msoBarNoCustomize = 1;
inline constexpr int32_t msoBarNoResize = 2;
inline constexpr int32_t msoBarNoMove = 4;
inline constexpr int32_t msoBarNoChangeVisible = 8;
inline constexpr int32_t msoBarNoChangeDock = 16;
inline constexpr int32_t msoBarNoVerticalDock = 32;
inline constexpr int32_t msoBarNoHorizontalDock = 64;

// The Id of every control that is not one of Office's own.
inline constexpr int32_t kCustomControlId = 1;

// What Office raises through a reference to a control or bar that has been
// deleted (E_FAIL, "Automation error").
inline constexpr int32_t kDeletedObjectError = -2147467259;

}  // namespace office
