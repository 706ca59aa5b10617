#pragma once
// The base library's product object: one per product key, made by
// iPublic.NewProduct, holding the product's folders.

#include <string>
#include <vector>

#include "platform/vba/Variant.h"

namespace TWBaseLib {

class iProduct : public vba::Object {
 public:
  static constexpr const char* kKind = "TWBaseLib.iProduct";

  iProduct(std::string productKey, bool flag, std::string productName, std::string version, std::string build,
           std::string displayName, std::string displayName2);
  std::string TypeName() const override { return "iProduct"; }

  // False: the path form, ending with "/"; True: the display form, without it.
  std::string GetUserDataFolder(bool bDisplay);

  // A product's command notification: vAfter holds False just before a
  // command runs and True once it has run; vTag is iConst.MacroRunTag.
  void SignalMacroRun(const vba::Variant& vAfter, const std::string& vTag);

  // Not a library member: the notifications received, in order.
  struct MacroRunSignal {
    vba::Variant after;
    std::string tag;
  };
  const std::vector<MacroRunSignal>& MacroRunSignals() const { return macroRunSignals_; }

  // Not a library member: the program and tests say where the products of a
  // key keep their user data (the "/" at the end is added when missing). An
  // empty folder goes back to the default, the product's folder under the
  // user's data folder, which is created on first use.
  static void UseUserDataFolder(const std::string& productKey, const std::string& folder);

  // Not library members: what NewProduct was given.
  const std::string& ProductKey() const { return productKey_; }
  bool Flag() const { return flag_; }
  const std::string& ProductName() const { return productName_; }
  const std::string& Version() const { return version_; }
  const std::string& Build() const { return build_; }
  const std::string& DisplayName() const { return displayName_; }
  const std::string& DisplayName2() const { return displayName2_; }

 private:
  std::string productKey_;
  bool flag_;
  std::string productName_;
  std::string version_;
  std::string build_;
  std::string displayName_;
  std::string displayName2_;
  std::vector<MacroRunSignal> macroRunSignals_;
};

}  // namespace TWBaseLib
