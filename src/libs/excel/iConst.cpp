#include "libs/excel/iConst.h"

#include "platform/vba/Faults.h"

namespace TWXLLib {

using vba::faults::Access;
using vba::faults::Enter;

bool iConst::DefaultAutoColorOn() {
  if (Enter(kKind, "DefaultAutoColorOn", Access::Get)) return {};
  return autocolor_defaults::kAutoColorOn;
}

bool iConst::DefaultAutoColorHyperlinks() {
  if (Enter(kKind, "DefaultAutoColorHyperlinks", Access::Get)) return {};
  return autocolor_defaults::kAutoColorHyperlinks;
}

bool iConst::DefaultAutoColorText() {
  if (Enter(kKind, "DefaultAutoColorText", Access::Get)) return {};
  return autocolor_defaults::kAutoColorText;
}

bool iConst::DefaultAutoColorDate() {
  if (Enter(kKind, "DefaultAutoColorDate", Access::Get)) return {};
  return autocolor_defaults::kAutoColorDate;
}

int32_t iConst::DefaultInputColor() {
  if (Enter(kKind, "DefaultInputColor", Access::Get)) return {};
  return autocolor_defaults::kInputColor;
}

int32_t iConst::DefaultFormulaColor() {
  if (Enter(kKind, "DefaultFormulaColor", Access::Get)) return {};
  return autocolor_defaults::kFormulaColor;
}

int32_t iConst::DefaultWksLinkColor() {
  if (Enter(kKind, "DefaultWksLinkColor", Access::Get)) return {};
  return autocolor_defaults::kWksLinkColor;
}

int32_t iConst::DefaultWkbLinkColor() {
  if (Enter(kKind, "DefaultWkbLinkColor", Access::Get)) return {};
  return autocolor_defaults::kWkbLinkColor;
}

int32_t iConst::DefaultHyperLinkColor() {
  if (Enter(kKind, "DefaultHyperLinkColor", Access::Get)) return {};
  return autocolor_defaults::kHyperLinkColor;
}

int32_t iConst::DefaultPartialInputColor() {
  if (Enter(kKind, "DefaultPartialInputColor", Access::Get)) return {};
  return autocolor_defaults::kPartialInputColor;
}

int32_t iConst::NoAutoColorDefault1() {
  if (Enter(kKind, "NoAutoColorDefault1", Access::Get)) return {};
  return 16711935;  // FF00FF, entry 7
}

int32_t iConst::NoAutoColorDefault2() {
  if (Enter(kKind, "NoAutoColorDefault2", Access::Get)) return {};
  return 26367;  // FF6600, entry 46
}

int32_t iConst::HotKeyHostCode() {
  if (Enter(kKind, "HotKeyHostCode", Access::Get)) return {};
  return 2;
}

}  // namespace TWXLLib
