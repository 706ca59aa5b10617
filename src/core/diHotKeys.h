#pragma once
// The hot-key call-back: what the base library's hot-key manager calls on
// the component. Made at start-up and registered under the product key;
// each member forwards and keeps no state.

#include <cstdint>
#include <string>

#include "libs/base/HotKeysCallBack.h"

class diHotKeys : public TWBaseLib::HotKeysCallBack {
 public:
  std::string TypeName() const override { return "diHotKeys"; }

  // "Velomark".
  std::string TWProductName() override;
  // Appends the 103 rows of the default macro table.
  void AddDefaultMacroArray(vba::Variant& rMacroArray) override;
  // The component's Files folder followed by "Velomark Examples.xls".
  std::string SamplesFileFullName() override;
  // Runs the open examples workbook's update macro with bKeys.
  void UpdateExamplesFile(bool bKeys) override;
  void UpdateExamplesFile() { UpdateExamplesFile(true); }
  // Opens or refreshes the examples workbook and shows the sample.
  void ShowSample(const std::string& vRangeName) override;
  // Takes the cycle names back from the manager and writes the preferences.
  void UpdateUserSettings() override;
  // Shown by the Excel library under the title "Tallwick Velomark".
  void DisplayKeyArray(vba::Variant& vKeyArray) override;
  void DisplayMacroArray(vba::Variant& vMacroArray) override;
  void DisplayHotKeyArray(vba::Variant& vHotKeyArray) override;
  // Handed to the Excel library's AutoColor unchanged.
  void UpdateCtrlEnter(bool vCtrlEnter, bool vCtrlShiftEnter) override;
  void UpdateCtrlEnter(bool vCtrlEnter = true) { UpdateCtrlEnter(vCtrlEnter, false); }
  // The dispatcher's result for the macro index as a whole number.
  bool RunMacro(int32_t vMacroIndex) override;
};
