#pragma once
// Formula services of the Excel library: listing and shifting references.

#include <string>

#include "platform/vba/Variant.h"

namespace TWXLLib {

class iFormula : public vba::Object {
 public:
  static constexpr const char* kKind = "TWXLLib.iFormula";
  std::string TypeName() const override { return "iFormula"; }
};

}  // namespace TWXLLib
