#pragma once
// Worksheet services of the Excel library.

#include <memory>
#include <string>

#include "platform/vba/Variant.h"

namespace excel {
class Worksheet;
class Range;
}  // namespace excel

namespace TWXLLib {

class iWorksheet : public vba::Object {
 public:
  static constexpr const char* kKind = "TWXLLib.iWorksheet";
  std::string TypeName() const override { return "iWorksheet"; }

  // The occupied block of the sheet (the active sheet when Nothing): Excel's
  // used range, from the first to the last row and column in use, which
  // need not start at A1. Nothing when there is no sheet.
  std::shared_ptr<excel::Range> GetUsedRange(const std::shared_ptr<excel::Worksheet>& vSheet);
};

}  // namespace TWXLLib
