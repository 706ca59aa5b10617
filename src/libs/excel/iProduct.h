#pragma once
// The Excel library's product object: one per product key, owner of the
// product's menu.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/vba/Variant.h"

namespace office {
class CommandBarPopup;
}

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

  // The product's menu on Excel's worksheet menu bar, a pop-up captioned
  // vCaption standing before Excel's Help menu (at the end when there is
  // none); vTemporary -1 makes it temporary; vFlag 0 (another is refused,
  // 5). The product keeps this menu as its own.
  std::shared_ptr<office::CommandBarPopup> AddProductMenu(const std::string& vCaption, int32_t vTemporary,
                                                          int32_t vFlag);
  // The product's menu made last, while it is still on a bar; Nothing once
  // it was deleted. vFlag 0.
  std::shared_ptr<office::CommandBarPopup> GetProductMenu(int32_t vFlag);

 private:
  std::string productKey_;
  bool flag_;
  std::string productName_;
  std::weak_ptr<office::CommandBarPopup> menu_;
};

}  // namespace TWXLLib
