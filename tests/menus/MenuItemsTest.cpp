// Command items and the refresh of a menu's items when it opens.

#include "MenusFixture.h"

namespace {

class MenuItemsTest : public MenusFixture {
 protected:
  void SetUp() override {
    MenusFixture::SetUp();
    popup = std::dynamic_pointer_cast<office::CommandBarPopup>(
        bars->Add("Items")->Controls()->Add(office::msoControlPopup));
  }
  mMenus::Button NewButton() { return ButtonOf(popup->Controls()->Add()); }
  mMenus::Popup popup;
};

TEST_F(MenuItemsTest, SetMacroButtonMakesACommandItem) {
  auto button = NewButton();
  mMenus::SetMacroButton(button, 7, "", true);
  EXPECT_EQ(button->Caption(), Name(7));
  EXPECT_EQ(button->Tag(), "7");
  EXPECT_EQ(button->OnAction(), "mTWX.RunMacro");
  EXPECT_EQ(button->ShortcutText(), Keys(7));
  EXPECT_FALSE(Keys(7).empty());

  auto own = NewButton();
  own->ShortcutText("kept");
  mMenus::SetMacroButton(own, 80, "&Top", false);
  EXPECT_EQ(own->Caption(), "&Top");
  EXPECT_EQ(own->Tag(), "80");
  EXPECT_EQ(own->ShortcutText(), "kept");

  mMenus::SetMacroButton(nullptr, 7, "", true);  // nothing to do, nothing raised
}

TEST_F(MenuItemsTest, ShortcutTextsDoubleEveryAmpersand) {
  ChangeKeys(TWBaseLib::HotKeyDialog().AssignKey("Ctrl+Shift+&", 12).ClearKey(13));
  ASSERT_EQ(Keys(12), "Ctrl+Shift+&");
  auto withKey = NewButton();
  mMenus::SetMacroButton(withKey, 12, "", true);
  EXPECT_EQ(withKey->ShortcutText(), "Ctrl+Shift+&&");
  auto without = NewButton();
  without->ShortcutText("old");
  mMenus::SetMacroButton(without, 13, "", true);
  EXPECT_EQ(without->ShortcutText(), "");
}

TEST_F(MenuItemsTest, UpdateMenuPopupRefreshesOnlyTaggedButtonsDirectlyInside) {
  auto tagged = NewButton();
  tagged->Tag("12");
  tagged->Caption("old name");
  auto untagged = NewButton();
  untagged->Caption("Mine");
  auto sub = std::dynamic_pointer_cast<office::CommandBarPopup>(popup->Controls()->Add(office::msoControlPopup));
  sub->Caption("Sub");
  auto inner = ButtonOf(sub->Controls()->Add());
  inner->Tag("13");
  inner->Caption("inner");

  mMenus::UpdateMenuPopup(popup);
  EXPECT_EQ(tagged->Caption(), Name(12));
  EXPECT_EQ(tagged->ShortcutText(), Keys(12));
  EXPECT_EQ(tagged->OnAction(), "mTWX.RunMacro");
  EXPECT_EQ(tagged->Tag(), "12");
  EXPECT_EQ(untagged->Caption(), "Mine");
  EXPECT_EQ(untagged->OnAction(), "");
  EXPECT_EQ(sub->Caption(), "Sub");
  EXPECT_EQ(inner->Caption(), "inner");

  // An own caption does not survive a refresh; that is why none sits in such a menu.
  tagged->Caption("&Top");
  mMenus::UpdateMenuPopup(popup);
  EXPECT_EQ(tagged->Caption(), Name(12));
  // A dotted tag would be read as a rounded number and rewritten.
  tagged->Tag("99.6");
  mMenus::UpdateMenuPopup(popup);
  EXPECT_EQ(tagged->Tag(), "100");
  // A tag that is no number leaves the control as it is.
  tagged->Tag("abc");
  tagged->Caption("kept");
  mMenus::UpdateMenuPopup(popup);
  EXPECT_EQ(tagged->Caption(), "kept");

  mMenus::UpdateMenuPopup(nullptr);
}

TEST_F(MenuItemsTest, UpdateMenuPopupSkipsWhatTheHotKeyManagerCannotName) {
  auto tagged = NewButton();
  tagged->Tag("12");
  tagged->Caption("as it was");
  vba::faults::Fail("TWBaseLib.iHotKeys", "MacroName");
  mMenus::UpdateMenuPopup(popup);
  EXPECT_EQ(tagged->Caption(), "as it was");
  EXPECT_EQ(tagged->ShortcutText(), Keys(12));
}

TEST_F(MenuItemsTest, UpdateTogglesPopupRenamesSubPopupsAfterTheirFirstItem) {
  auto filled = std::dynamic_pointer_cast<office::CommandBarPopup>(popup->Controls()->Add(office::msoControlPopup));
  filled->Caption("old cycle name");
  mMenus::SetMacroButton(ButtonOf(filled->Controls()->Add()), 31, "", true);
  auto untaggedFirst =
      std::dynamic_pointer_cast<office::CommandBarPopup>(popup->Controls()->Add(office::msoControlPopup));
  untaggedFirst->Caption("Keeps");
  untaggedFirst->Controls()->Add()->Caption("no tag");
  auto empty = std::dynamic_pointer_cast<office::CommandBarPopup>(popup->Controls()->Add(office::msoControlPopup));
  empty->Caption("Not filled yet");
  auto button = NewButton();
  button->Caption("A button");
  button->Tag("31");

  mMenus::UpdateTogglesPopup(popup);
  EXPECT_EQ(filled->Caption(), Name(31));
  EXPECT_EQ(untaggedFirst->Caption(), "Keeps");
  EXPECT_EQ(empty->Caption(), "Not filled yet");
  EXPECT_EQ(button->Caption(), "A button");
}

}  // namespace
