#pragma once
// Worksheet services of the Excel library.

#include <string>

#include "platform/vba/Variant.h"

namespace TWXLLib {

class iWorksheet : public vba::Object {
 public:
  static constexpr const char* kKind = "TWXLLib.iWorksheet";
  std::string TypeName() const override { return "iWorksheet"; }
};

}  // namespace TWXLLib
