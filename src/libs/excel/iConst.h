#pragma once
// Constants of the Excel library.

#include <cstdint>
#include <string>

#include "platform/vba/Variant.h"

namespace TWXLLib {

class iConst : public vba::Object {
 public:
  static constexpr const char* kKind = "TWXLLib.iConst";
  std::string TypeName() const override { return "iConst"; }

  // The AutoColor defaults. Colours are RGB values, each a different entry
  // of Excel's default palette.
  bool DefaultAutoColorOn();
  bool DefaultAutoColorHyperlinks();
  bool DefaultAutoColorText();
  bool DefaultAutoColorDate();
  int32_t DefaultInputColor();         // blue
  int32_t DefaultFormulaColor();       // black
  int32_t DefaultWksLinkColor();       // green
  int32_t DefaultWkbLinkColor();       // red
  int32_t DefaultHyperLinkColor();     // purple
  int32_t DefaultPartialInputColor();  // navy
  // The first two colours of the cycle whose font colours AutoColor leaves
  // alone (magenta, orange).
  int32_t NoAutoColorDefault1();
  int32_t NoAutoColorDefault2();
};

}  // namespace TWXLLib
