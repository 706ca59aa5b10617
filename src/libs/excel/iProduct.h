#pragma once
// The Excel library's product object: one per product key, owner of the
// product's menu.

#include <string>
#include <utility>

#include "platform/vba/Variant.h"

namespace TWXLLib {

class iProduct : public vba::Object {
 public:
  static constexpr const char* kKind = "TWXLLib.iProduct";

  iProduct(std::string productKey, bool flag, std::string productName)
      : productKey_(std::move(productKey)), flag_(flag), productName_(std::move(productName)) {}
  std::string TypeName() const override { return "iProduct"; }

  // Not library members: what NewProduct was given.
  const std::string& ProductKey() const { return productKey_; }
  bool Flag() const { return flag_; }
  const std::string& ProductName() const { return productName_; }

 private:
  std::string productKey_;
  bool flag_;
  std::string productName_;
};

}  // namespace TWXLLib
