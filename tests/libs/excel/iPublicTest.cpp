#include <gtest/gtest.h>

#include "libs/excel/iProduct.h"
#include "libs/excel/iPublic.h"
#include "libs/excel/iUndoRedo.h"
#include "platform/vba/CreateObject.h"
#include "platform/vba/Error.h"
#include "platform/vba/Faults.h"

namespace {

TEST(ExcelRoot, IsCreatedByItsClassIdAndKeepsOneProductPerKey) {
  TWXLLib::RegisterClasses();
  auto root = std::dynamic_pointer_cast<TWXLLib::iPublic>(vba::CreateObject(TWXLLib::kPublicClassId));
  ASSERT_NE(root, nullptr);
  auto product = root->NewProduct("VelomarkXL", true, "Velomark");
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(product->ProductKey(), "VelomarkXL");
  EXPECT_EQ(root->NewProduct("VelomarkXL", true, "Velomark"), product);
  root->ReleaseProduct("VelomarkXL");
  EXPECT_EQ(root->ReleasedProducts(), std::vector<std::string>{"VelomarkXL"});
  EXPECT_NE(root->NewProduct("VelomarkXL", true, "Velomark"), product);
  EXPECT_NE(root->NewUndoRedo(), root->NewUndoRedo());
}

TEST(ExcelRoot, FaultsMakeAFetchFailOrHandBackNothing) {
  vba::faults::Scope scope;
  TWXLLib::iPublic root;
  vba::faults::ReturnNothing(TWXLLib::iPublic::kKind, "NewAutoColor", 1);
  EXPECT_EQ(root.NewAutoColor(), nullptr);
  EXPECT_NE(root.NewAutoColor(), nullptr);
  vba::faults::FailOnce(TWXLLib::iPublic::kKind, "ReleaseProduct");
  EXPECT_THROW(root.ReleaseProduct("VelomarkXL"), vba::Error);
  EXPECT_TRUE(root.ReleasedProducts().empty());
}

}  // namespace
