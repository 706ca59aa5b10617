#pragma once
// The base library's root object: hands out the library's objects and keeps
// one product object per product key.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/vba/Variant.h"

namespace TWBaseLib {

class iConst;
class iDate;
class iDocProp;
class iFile;
class iGUID;
class iHotKeys;
class iHTTP;
class iProduct;
class iScreen;
class iSort;
class iString;
class iWinAPI;
class iXML;

inline constexpr const char* kPublicClassId = "TWBaseLib.iPublic";

class iPublic : public vba::Object {
 public:
  static constexpr const char* kKind = "TWBaseLib.iPublic";
  std::string TypeName() const override { return "iPublic"; }

  // Each call makes a new object.
  std::shared_ptr<iConst> NewConst();
  std::shared_ptr<iDate> NewDate();
  std::shared_ptr<iDocProp> NewDocProp();
  std::shared_ptr<iFile> NewFile();
  std::shared_ptr<iGUID> NewGUID();
  std::shared_ptr<iHotKeys> NewHotKeys();
  std::shared_ptr<iHTTP> NewHTTP();
  std::shared_ptr<iString> NewString();
  // The product object of productKey: made at the first call, the same one at
  // later calls until the product is released.
  std::shared_ptr<iProduct> NewProduct(const std::string& productKey, bool flag, const std::string& productName,
                                       const std::string& version, const std::string& build,
                                       const std::string& displayName, const std::string& displayName2);
  std::shared_ptr<iScreen> NewScreen();
  std::shared_ptr<iSort> NewSort();
  std::shared_ptr<iWinAPI> NewWinAPI();
  std::shared_ptr<iXML> NewXML();
  void ReleaseProduct(const std::string& productKey);

  // Not a library member: the keys handed to ReleaseProduct, in call order.
  const std::vector<std::string>& ReleasedProducts() const { return released_; }

 private:
  std::map<std::string, std::shared_ptr<iProduct>> products_;
  std::vector<std::string> released_;
};

// Makes iPublic creatable through vba::CreateObject(kPublicClassId).
void RegisterClasses();

}  // namespace TWBaseLib
