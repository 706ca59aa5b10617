#pragma once
// Undo service of the Excel library.

#include <string>

#include "platform/vba/Variant.h"

namespace TWXLLib {

class iUndoRedo : public vba::Object {
 public:
  static constexpr const char* kKind = "TWXLLib.iUndoRedo";
  std::string TypeName() const override { return "iUndoRedo"; }
};

}  // namespace TWXLLib
