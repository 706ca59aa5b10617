#pragma once
// Constants of the Excel library.

#include <cstdint>
#include <string>

#include "platform/vba/Variant.h"

namespace TWXLLib {

// The AutoColor defaults, which the AutoColor object also starts from.
namespace autocolor_defaults {
inline constexpr bool kAutoColorOn = true;
inline constexpr bool kAutoColorHyperlinks = true;
inline constexpr bool kAutoColorText = false;  // text constants are labels more often than inputs
inline constexpr bool kAutoColorDate = true;
inline constexpr int32_t kInputColor = 16711680;      // 0000FF, entry 5
inline constexpr int32_t kFormulaColor = 0;           // 000000, entry 1
inline constexpr int32_t kWksLinkColor = 32768;       // 008000, entry 10
inline constexpr int32_t kWkbLinkColor = 255;         // FF0000, entry 3
inline constexpr int32_t kHyperLinkColor = 8388736;   // 800080, entry 13
inline constexpr int32_t kPartialInputColor = 8388608;  // 000080, entry 11, between an input's blue and a formula's black
}  // namespace autocolor_defaults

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

  // The code of the host the base library's hot-key manager takes keys
  // from: Excel.
  int32_t HotKeyHostCode();
};

}  // namespace TWXLLib
