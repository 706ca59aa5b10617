// The product menu's open handler and the removal of the menus.

#include "MenusFixture.h"

namespace {

class MenuStateTest : public MenusFixture {
 protected:
  void SetUp() override {
    MenusFixture::SetUp();
    mMenus::CreateMenus();
  }
  // Opens the product menu as the user does: its action runs.
  void OpenProductMenu() { ASSERT_TRUE(office::UserOpen(*ProductMenu())); }
  std::shared_ptr<office::CommandBarControl> ToolsItem() const { return ProductMenu()->Controls()->Item("&Tools"); }
  mMenus::Button ToolbarSwitch() const { return ButtonOf(ProductMenu()->Controls()->Item("&Velomark Toolbar")); }
};

TEST_F(MenuStateTest, ToolsIsEnabledOnlyWhileAWorkbookIsActive) {
  book->Close();
  ASSERT_EQ(app->ActiveWorkbook(), nullptr);
  OpenProductMenu();
  EXPECT_EQ(actions.back(), "mTWX.TWMenuState");
  EXPECT_FALSE(ToolsItem()->Enabled());
  EXPECT_FALSE(office::UserOpen(*std::dynamic_pointer_cast<office::CommandBarPopup>(ToolsItem())));
  app->Workbooks()->Add();
  OpenProductMenu();
  EXPECT_TRUE(ToolsItem()->Enabled());
}

TEST_F(MenuStateTest, TheToolbarSwitchShowsWhetherTheToolbarIsVisible) {
  OpenProductMenu();
  EXPECT_EQ(ToolbarSwitch()->State(), office::msoButtonDown);
  office::UserClick(*ToolbarSwitch());
  EXPECT_FALSE(Toolbar()->Visible());
  // Pressed state changes only when the menu opens next.
  EXPECT_EQ(ToolbarSwitch()->State(), office::msoButtonDown);
  OpenProductMenu();
  EXPECT_EQ(ToolbarSwitch()->State(), office::msoButtonUp);
}

TEST_F(MenuStateTest, ADeletedToolbarComesBackHiddenWhenTheMenuOpens) {
  Toolbar()->Delete();
  OpenProductMenu();
  ASSERT_TRUE(HasToolbar());
  EXPECT_FALSE(Toolbar()->Visible());
  EXPECT_EQ(Toolbar()->List().size(), 15u);
  EXPECT_EQ(ToolbarSwitch()->State(), office::msoButtonUp);
  office::UserClick(*ToolbarSwitch());
  EXPECT_TRUE(Toolbar()->Visible());
  OpenProductMenu();
  EXPECT_EQ(ToolbarSwitch()->State(), office::msoButtonDown);
}

TEST_F(MenuStateTest, WithoutAProductMenuTheHandlerStillSeesToTheToolbar) {
  ProductMenu()->Delete();
  Toolbar()->Delete();
  mMenus::UpdateMenuState();
  EXPECT_TRUE(HasToolbar());
  EXPECT_FALSE(Toolbar()->Visible());
}

TEST_F(MenuStateTest, DeleteMenusKeepsTheToolbarOnlyWhenAsked) {
  Toolbar()->Visible(false);
  const auto tips = office::BarJson(*Toolbar());
  mMenus::DeleteMenus(true);
  EXPECT_EQ(ProductMenu(), nullptr);
  EXPECT_EQ(MenusCaptioned("Velomar&k"), 0);
  ASSERT_TRUE(HasToolbar());
  EXPECT_EQ(office::BarJson(*Toolbar()), tips);
  EXPECT_EQ(ErrorOf([&] { FormatMenu()->Controls()->Item("&Border"); }), 5);

  mMenus::DeleteMenus(false);
  EXPECT_FALSE(HasToolbar());
  const auto bar = office::BarJson(*MenuBar());
  mMenus::DeleteMenus(false);
  EXPECT_EQ(office::BarJson(*MenuBar()), bar);
}

}  // namespace
