#pragma once
// The Excel library's root object: hands out the library's objects and keeps
// one product object per product key.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/vba/Variant.h"

namespace excel {
class Application;
}

namespace TWXLLib {

class iAutoColor;
class iConst;
class iControl;
class iDisplay;
class iFormula;
class iMenu;
class iProduct;
class iRange;
class iUndoRedo;
class iWorkbook;
class iWorksheet;

inline constexpr const char* kPublicClassId = "TWXLLib.iPublic";

class iPublic : public vba::Object {
 public:
  static constexpr const char* kKind = "TWXLLib.iPublic";
  std::string TypeName() const override { return "iPublic"; }

  // Each call makes a new object.
  std::shared_ptr<iAutoColor> NewAutoColor();
  std::shared_ptr<iConst> NewConst();
  std::shared_ptr<iControl> NewControl();
  std::shared_ptr<iDisplay> NewDisplay();
  std::shared_ptr<iFormula> NewFormula();
  std::shared_ptr<iMenu> NewMenu();
  // The product object of productKey: made at the first call, the same one at
  // later calls until the product is released.
  std::shared_ptr<iProduct> NewProduct(const std::string& productKey, bool flag, const std::string& productName);
  std::shared_ptr<iRange> NewRange();
  std::shared_ptr<iUndoRedo> NewUndoRedo();
  std::shared_ptr<iWorkbook> NewWorkbook();
  std::shared_ptr<iWorksheet> NewWorksheet();
  void ReleaseProduct(const std::string& productKey);
  // The Excel application the library works on from now on; Nothing is
  // refused (Object variable not set, 91).
  void SetApplication(const std::shared_ptr<excel::Application>& vApplication);

  // Not a library member: the keys handed to ReleaseProduct, in call order.
  const std::vector<std::string>& ReleasedProducts() const { return released_; }
  // Not a library member: the application last set.
  const std::shared_ptr<excel::Application>& Application() const { return application_; }

 private:
  std::map<std::string, std::shared_ptr<iProduct>> products_;
  std::vector<std::string> released_;
  std::shared_ptr<excel::Application> application_;
};

// Makes iPublic creatable through vba::CreateObject(kPublicClassId).
void RegisterClasses();

}  // namespace TWXLLib
