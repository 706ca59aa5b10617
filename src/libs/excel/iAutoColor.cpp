#include "libs/excel/iAutoColor.h"

#include "platform/vba/Faults.h"

namespace TWXLLib {

std::string iAutoColor::GetNoAutoColorToggleName() {
  if (vba::faults::Enter(kKind, "GetNoAutoColorToggleName")) return {};
  return "No AutoColor VedudAvuva";
}

void iAutoColor::UpdateCtrlEnter(bool vCtrlEnter, bool vCtrlShiftEnter) {
  if (vba::faults::Enter(kKind, "UpdateCtrlEnter")) return;
  ctrlEnter_ = vCtrlEnter;
  ctrlShiftEnter_ = vCtrlShiftEnter;
}

}  // namespace TWXLLib
