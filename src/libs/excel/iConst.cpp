#include "libs/excel/iConst.h"

#include "platform/vba/Faults.h"

namespace TWXLLib {

using vba::faults::Access;
using vba::faults::Enter;

bool iConst::DefaultAutoColorOn() {
  if (Enter(kKind, "DefaultAutoColorOn", Access::Get)) return {};
  return true;
}

bool iConst::DefaultAutoColorHyperlinks() {
  if (Enter(kKind, "DefaultAutoColorHyperlinks", Access::Get)) return {};
  return true;
}

// Text constants are labels more often than inputs.
bool iConst::DefaultAutoColorText() {
  if (Enter(kKind, "DefaultAutoColorText", Access::Get)) return {};
  return false;
}

bool iConst::DefaultAutoColorDate() {
  if (Enter(kKind, "DefaultAutoColorDate", Access::Get)) return {};
  return true;
}

int32_t iConst::DefaultInputColor() {
  if (Enter(kKind, "DefaultInputColor", Access::Get)) return {};
  return 16711680;  // 0000FF, entry 5
}

int32_t iConst::DefaultFormulaColor() {
  if (Enter(kKind, "DefaultFormulaColor", Access::Get)) return {};
  return 0;  // 000000, entry 1
}

int32_t iConst::DefaultWksLinkColor() {
  if (Enter(kKind, "DefaultWksLinkColor", Access::Get)) return {};
  return 32768;  // 008000, entry 10
}

int32_t iConst::DefaultWkbLinkColor() {
  if (Enter(kKind, "DefaultWkbLinkColor", Access::Get)) return {};
  return 255;  // FF0000, entry 3
}

int32_t iConst::DefaultHyperLinkColor() {
  if (Enter(kKind, "DefaultHyperLinkColor", Access::Get)) return {};
  return 8388736;  // 800080, entry 13
}

// Between an input's blue and a formula's black.
int32_t iConst::DefaultPartialInputColor() {
  if (Enter(kKind, "DefaultPartialInputColor", Access::Get)) return {};
  return 8388608;  // 000080, entry 11
}

int32_t iConst::NoAutoColorDefault1() {
  if (Enter(kKind, "NoAutoColorDefault1", Access::Get)) return {};
  return 16711935;  // FF00FF, entry 7
}

int32_t iConst::NoAutoColorDefault2() {
  if (Enter(kKind, "NoAutoColorDefault2", Access::Get)) return {};
  return 26367;  // FF6600, entry 46
}

}  // namespace TWXLLib
