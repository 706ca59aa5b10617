#pragma once
// Workbook services of the Excel library.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/vba/Variant.h"

namespace excel {
class Workbook;
}

namespace TWXLLib {

class iWorkbook : public vba::Object {
 public:
  static constexpr const char* kKind = "TWXLLib.iWorkbook";
  std::string TypeName() const override { return "iWorkbook"; }

  // The index of the workbook's palette entry that Excel shows for the
  // colour (the nearest one).
  int32_t ColorIndexOf(int32_t color, const std::shared_ptr<excel::Workbook>& workbook);
};

}  // namespace TWXLLib
