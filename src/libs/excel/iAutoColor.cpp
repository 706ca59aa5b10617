#include "libs/excel/iAutoColor.h"

#include "platform/vba/Faults.h"

namespace TWXLLib {

std::string iAutoColor::GetNoAutoColorToggleName() {
  if (vba::faults::Enter(kKind, "GetNoAutoColorToggleName")) return {};
  return "No AutoColor VedudAvuva";
}

}  // namespace TWXLLib
