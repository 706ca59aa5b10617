#pragma once
// Range services of the Excel library: cell kinds, labels and headings, formats, pictures.

#include <string>

#include "platform/vba/Variant.h"

namespace TWXLLib {

class iRange : public vba::Object {
 public:
  static constexpr const char* kKind = "TWXLLib.iRange";
  std::string TypeName() const override { return "iRange"; }
};

}  // namespace TWXLLib
