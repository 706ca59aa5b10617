#pragma once
// File services of the base library: file and folder dialogs, path preparation.

#include <string>

#include "platform/vba/Variant.h"

namespace TWBaseLib {

class iFile : public vba::Object {
 public:
  static constexpr const char* kKind = "TWBaseLib.iFile";
  std::string TypeName() const override { return "iFile"; }

  // Makes sure the folder exists, creating it and the folders above it when
  // missing. True when it exists afterwards. An empty text raises Invalid
  // procedure call (5).
  bool PreparePath(const std::string& vPath);
};

}  // namespace TWBaseLib
