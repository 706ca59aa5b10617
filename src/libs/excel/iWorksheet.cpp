#include "libs/excel/iWorksheet.h"

#include "libs/excel/Host.h"
#include "platform/excel/Application.h"
#include "platform/excel/Range.h"
#include "platform/excel/Worksheet.h"
#include "platform/vba/Faults.h"

namespace TWXLLib {

std::shared_ptr<excel::Range> iWorksheet::GetUsedRange(const std::shared_ptr<excel::Worksheet>& vSheet) {
  if (vba::faults::Enter(kKind, "GetUsedRange")) return nullptr;
  std::shared_ptr<excel::Worksheet> sheet = vSheet;
  if (!sheet) {
    auto app = HostApplication();
    sheet = app ? app->ActiveSheet() : nullptr;
  }
  return sheet ? sheet->UsedRange() : nullptr;
}

}  // namespace TWXLLib
