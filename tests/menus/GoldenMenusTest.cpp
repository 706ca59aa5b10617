// The menus as the builder leaves them, control by control, against the
// files in data/: the product menu with its Tools tree and training menu,
// Excel's Format menu with the product's additions, and the toolbar.

#include "MenusFixture.h"

namespace {

class GoldenMenusTest : public MenusFixture {};

TEST_F(GoldenMenusTest, ProductMenuFormatMenuAndToolbarAsBuilt) {
  mTWX::gSettings->bTrainingModule = true;
  mMenus::CreateMenus();
  ASSERT_TRUE(ProductMenu());
  ExpectGolden(office::ControlJson(*ProductMenu()), "ProductMenu.json");
  ExpectGolden(office::ControlJson(*FormatMenu()), "FormatMenu.json");
  ExpectGolden(office::BarJson(*Toolbar()), "Toolbar.json");
}

TEST_F(GoldenMenusTest, ASecondBuildLeavesOneSetOfEverything) {
  mTWX::gSettings->bTrainingModule = true;
  mMenus::CreateMenus();
  const int32_t barCount = bars->Count();
  mMenus::CreateMenus();
  EXPECT_EQ(MenusCaptioned("Velomar&k"), 1);
  EXPECT_EQ(bars->Count(), barCount);
  ExpectGolden(office::ControlJson(*ProductMenu()), "ProductMenu.json");
  ExpectGolden(office::ControlJson(*FormatMenu()), "FormatMenu.json");
  ExpectGolden(office::BarJson(*Toolbar()), "Toolbar.json");
}

TEST_F(GoldenMenusTest, ARebuildAfterTheTitleChangedShowsTheNewTitleOnce) {
  mMenus::CreateMenus();
  mTWX::SetMenuTitle("&Modelling");
  mMenus::CreateMenus();
  EXPECT_EQ(MenusCaptioned("&Modelling"), 1);
  EXPECT_EQ(MenusCaptioned("Velomar&k"), 0);
  EXPECT_EQ(ProductMenu()->Caption(), "&Modelling");
  // The menu stands before Excel's Help menu.
  EXPECT_EQ(MenuBar()->List().back()->CaptionText(), "&Help");
  mTWX::SetMenuTitle("");
  mMenus::CreateMenus();
  EXPECT_EQ(MenusCaptioned("Velomar&k"), 1);
  EXPECT_EQ(MenusCaptioned("&Modelling"), 0);
}

}  // namespace
