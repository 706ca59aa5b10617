// Every menu procedure goes on past a refused call: a failure leaves the
// menus partly built, never stops the component, and the next build after it
// is whole again.

#include "MenusFixture.h"

namespace {

class FailureTest : public MenusFixture {
 protected:
  // Everything the menu procedures do, as the menus are built, opened and
  // removed.
  void Exercise() {
    mTWX::gSettings->bTrainingModule = true;
    mMenus::CreateMenus();
    mMenus::UpdateMenuState();
    std::vector<mMenus::Popup> popups;
    mMenus::Popup product;
    vba::ResumeNext([&] { product = mTWX::gXLLib->iProduct()->GetProductMenu(0); });
    if (product)
      Walk(product, [&](const office::CommandBarPopup&, const std::shared_ptr<office::CommandBarControl>& c) {
        if (auto p = std::dynamic_pointer_cast<office::CommandBarPopup>(c)) popups.push_back(p);
      });
    for (const auto& p : popups) {
      if (auto updater = mMenus::CyclePopupUpdater(p->ActionText().substr(p->ActionText().find('.') + 1))) updater(p);
      mMenus::UpdateMenuPopup(p);
      mMenus::UpdateTogglesPopup(p);
    }
    mMenus::UpdateToolbarTips();
    mMenus::ToggleToolbar();
    mMenus::ShowTrainingMenu(false);
    mMenus::ShowTrainingMenu(true);
    mMenus::DeleteMenus(true);
    mMenus::DeleteMenus(false);
  }
};

TEST_F(FailureTest, ARefusedOrEmptyAnswerAnywhereIsSkipped) {
  mTWX::gSettings->bTrainingModule = true;
  mMenus::CreateMenus();
  const auto whole = office::ControlJson(*ProductMenu());
  mMenus::DeleteMenus(false);

  const std::pair<const char*, const char*> calls[] = {
      {"TWXLLib.iMenu", "AddPopup"},
      {"TWXLLib.iMenu", "AddButton"},
      {"TWXLLib.iMenu", "AddCommandBar"},
      {"TWXLLib.iMenu", "GetFormatMenu"},
      {"TWXLLib.iProduct", "AddProductMenu"},
      {"TWXLLib.iProduct", "GetProductMenu"},
      {"TWXLLib.iAutoColor", "AddMenuItems"},
      {"TWXLLib.iWorkbook", "ColorIndexOf"},
      {"TWBaseLib.iHotKeys", "MacroName"},
      {"TWBaseLib.iHotKeys", "MacroKeys"},
      {"TWBaseLib.iString", "Replace"},
      {"CommandBars", "Item"},
      {"CommandBars", "Add"},
      {"CommandBar", "Controls"},
      {"CommandBar", "Delete"},
      {"CommandBarControls", "Item"},
      {"CommandBarControls", "Add"},
      {"CommandBarControls", "Count"},
      {"CommandBarPopup", "Controls"},
      {"CommandBarPopup", "CommandBar"},
      {"CommandBarPopup", "Caption"},
      {"CommandBarPopup", "Delete"},
      {"CommandBarPopup", "Reset"},
      {"CommandBarButton", "Tag"},
      {"CommandBarButton", "Caption"},
      {"CommandBarButton", "ShortcutText"},
      {"CommandBarButton", "PasteFace"},
      {"CommandBarButton", "State"},
      {"CommandBarButton", "Visible"},
      {"CommandBarButton", "Index"},
      {"Sheets", "Item"},
      {"Range", "Interior"},
      {"Range", "CopyPicture"},
      {"Worksheet", "Cells"},
  };
  for (const auto& [kind, member] : calls) {
    for (auto mode : {vba::faults::Mode::Raise, vba::faults::Mode::Nothing}) {
      SCOPED_TRACE(std::string(kind) + "." + member + (mode == vba::faults::Mode::Raise ? " raises" : " is empty"));
      vba::faults::Rule rule;
      rule.mode = mode;
      vba::faults::Fail(kind, member, rule);
      EXPECT_NO_THROW(Exercise());
      vba::faults::Reset();
      mMenus::DeleteMenus(false);
      mMenus::CreateMenus();
      EXPECT_EQ(office::ControlJson(*ProductMenu()), whole);
      mMenus::DeleteMenus(false);
    }
  }
}

TEST_F(FailureTest, WithoutTheLibrarysAutoColorEntriesTheRestOfTheMenuIsBuilt) {
  vba::faults::Fail("TWXLLib.iAutoColor", "AddMenuItems");
  mMenus::CreateMenus();
  EXPECT_EQ(
      Captions(ProductMenu()),
      (std::vector<std::string>{"&Tools", "&Velomark Toolbar", "&Examples Workbook", "Hot &Key Manager...",
                                "&User Settings...", "&TW Tutorial", "About Tallwick...", "Tallwick Velomark &Help"}));
}

}  // namespace
