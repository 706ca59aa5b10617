#pragma once
// File services of the base library: file and folder dialogs, path preparation.

#include <string>

#include "platform/vba/Variant.h"

namespace TWBaseLib {

class iFile : public vba::Object {
 public:
  static constexpr const char* kKind = "TWBaseLib.iFile";
  std::string TypeName() const override { return "iFile"; }
};

}  // namespace TWBaseLib
