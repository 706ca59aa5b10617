#pragma once
// The undo call-back: what the Excel library calls on the component. Made at
// start-up and registered with the library's undo service under the product
// key; keeps no state.

#include <cstdint>
#include <string>

#include "platform/vba/Variant.h"

class diUndoRedo : public vba::Object {
 public:
  std::string TypeName() const override { return "diUndoRedo"; }

  // "Velomark".
  std::string TWProductName();
  // Does nothing, whatever the name.
  void RunMacro(const std::string& vMacroName);
  // True when the font colour (an RGB value) is one of those the colour
  // cycle that AutoColor leaves alone looks for: the first of MyColorToggle1
  // to MyColorToggle5 whose name is the one the Excel library gives.
  bool DoNotAutoColor(int32_t vColor);
};
