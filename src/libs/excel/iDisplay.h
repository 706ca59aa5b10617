#pragma once
// Table display of the Excel library: the key, macro and hot-key tables.
// Each display puts its table into a new workbook of the host: the title in
// A1, the table's rows from row 3 on (its first row, the headings, bold).

#include <string>

#include "platform/vba/Variant.h"

namespace TWXLLib {

class iDisplay : public vba::Object {
 public:
  static constexpr const char* kKind = "TWXLLib.iDisplay";
  std::string TypeName() const override { return "iDisplay"; }

  // The table is a two-dimensional array, or a one-dimensional array of
  // rows; anything else raises Type mismatch (13). The sheets are named
  // "Keys", "Commands" and "Hot Keys".
  void DisplayKeyArray(vba::Variant& vKeyArray, const std::string& vTitle);
  void DisplayMacroArray(vba::Variant& vMacroArray, const std::string& vTitle);
  void DisplayHotKeyArray(vba::Variant& vHotKeyArray, const std::string& vTitle);
};

}  // namespace TWXLLib
