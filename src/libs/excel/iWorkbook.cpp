#include "libs/excel/iWorkbook.h"

#include "platform/excel/Workbook.h"
#include "platform/vba/Error.h"
#include "platform/vba/Faults.h"

namespace TWXLLib {

int32_t iWorkbook::ColorIndexOf(int32_t color, const std::shared_ptr<excel::Workbook>& workbook) {
  if (vba::faults::Enter(kKind, "ColorIndexOf")) return {};
  // The stand-in's own mapping, so that the index is the one Excel would show.
  return vba::Ref(workbook).GetPalette().NearestIndex(color);
}

}  // namespace TWXLLib
