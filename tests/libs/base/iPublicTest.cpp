#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "XmlTestSupport.h"
#include "libs/base/iConst.h"
#include "libs/base/iProduct.h"
#include "libs/base/iPublic.h"
#include "libs/base/iXML.h"
#include "platform/vba/CreateObject.h"
#include "platform/vba/Error.h"
#include "platform/vba/Faults.h"

namespace {

using namespace TWBaseLib;

std::shared_ptr<TWBaseLib::iProduct> Velomark(TWBaseLib::iPublic& root) {
  return root.NewProduct("VelomarkXL", true, "Velomark", "3.0", "9", "Tallwick Velomark", "Tallwick Velomark");
}

TEST(BaseRoot, IsCreatedByItsClassId) {
  RegisterClasses();
  auto root = std::dynamic_pointer_cast<TWBaseLib::iPublic>(vba::CreateObject(kPublicClassId));
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->NewXML(), root->NewXML()) << "each call a new object";
}

TEST(BaseRoot, OneProductObjectPerKeyUntilReleasedAndReleasesAreRecorded) {
  TWBaseLib::iPublic root;
  auto product = Velomark(root);
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(product->ProductKey(), "VelomarkXL");
  EXPECT_EQ(Velomark(root), product);
  EXPECT_NE(root.NewProduct("Other", true, "Other", "1", "1", "O", "O"), product);
  root.ReleaseProduct("VelomarkXL");
  root.ReleaseProduct("Never");
  EXPECT_EQ(root.ReleasedProducts(), (std::vector<std::string>{"VelomarkXL", "Never"}));
  EXPECT_NE(Velomark(root), product);
}

TEST(BaseRoot, FaultsMakeAFetchFailOrHandBackNothing) {
  vba::faults::Scope scope;
  TWBaseLib::iPublic root;
  vba::faults::ReturnNothing(TWBaseLib::iPublic::kKind, "NewConst", 1);
  EXPECT_EQ(root.NewConst(), nullptr);
  EXPECT_NE(root.NewConst(), nullptr);
  vba::faults::FailOnce(TWBaseLib::iPublic::kKind, "NewProduct");
  EXPECT_THROW(Velomark(root), vba::Error);
}

TEST(Product, UserDataFolderIsSetPerKeyInPathAndDisplayForm) {
  TWBaseLib::iPublic root;
  auto product = Velomark(root);
  TWBaseLib::iProduct::UseUserDataFolder("VelomarkXL", "/data/velomark");
  EXPECT_EQ(product->GetUserDataFolder(false), "/data/velomark/");
  EXPECT_EQ(product->GetUserDataFolder(true), "/data/velomark");
  TWBaseLib::iProduct::UseUserDataFolder("VelomarkXL", "/data/other/");
  EXPECT_EQ(product->GetUserDataFolder(false), "/data/other/");
  auto other = root.NewProduct("Other", true, "Other", "1", "1", "O", "O");
  EXPECT_NE(other->GetUserDataFolder(false), "/data/other/");
  TWBaseLib::iProduct::UseUserDataFolder("VelomarkXL", "");
}

TEST(Product, DefaultUserDataFolderLiesUnderTheUsersDataFolderAndExists) {
  testsupport::TempFolder home;
  const char* saved = std::getenv("XDG_DATA_HOME");
  std::string before = saved ? saved : "";
  ::setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
  TWBaseLib::iPublic root;
  std::string folder = Velomark(root)->GetUserDataFolder(false);
  EXPECT_EQ(folder, (home.Path() / "Tallwick" / "Velomark").string() + "/");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  if (saved) {
    ::setenv("XDG_DATA_HOME", before.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

TEST(BaseConst, MacroRunTagIsAFixedText) {
  TWBaseLib::iConst c;
  EXPECT_FALSE(c.MacroRunTag().empty());
  EXPECT_EQ(c.MacroRunTag(), TWBaseLib::iConst().MacroRunTag());
}

}  // namespace
