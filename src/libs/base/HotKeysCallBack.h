#pragma once
// What the hot-key manager calls on the object a product registers with it
// (iHotKeys.Register): the members of the product's hot-key call-back class.

#include <cstdint>
#include <string>

#include "platform/vba/Variant.h"

namespace TWBaseLib {

class HotKeysCallBack : public vba::Object {
 public:
  virtual std::string TWProductName() = 0;
  // The product appends one row for each of its commands.
  virtual void AddDefaultMacroArray(vba::Variant& rMacroArray) = 0;
  virtual std::string SamplesFileFullName() = 0;
  // The product's examples are to bring themselves up to date; bKeys True
  // after hot keys changed.
  virtual void UpdateExamplesFile(bool bKeys) = 0;
  virtual void ShowSample(const std::string& vRangeName) = 0;
  // Names of the product's commands changed in the manager's dialogs.
  virtual void UpdateUserSettings() = 0;
  // The manager's tables, for the product to show.
  virtual void DisplayKeyArray(vba::Variant& vKeyArray) = 0;
  virtual void DisplayMacroArray(vba::Variant& vMacroArray) = 0;
  virtual void DisplayHotKeyArray(vba::Variant& vHotKeyArray) = 0;
  // Whether entries made with Ctrl+Enter and Ctrl+Shift+Enter count as
  // entries the product reacts to.
  virtual void UpdateCtrlEnter(bool vCtrlEnter, bool vCtrlShiftEnter) = 0;
  // A hot key of the command was pressed.
  virtual bool RunMacro(int32_t vMacroIndex) = 0;
};

}  // namespace TWBaseLib
