// The library services the menus are built with: the menu service's current
// parent, the product's menu, the library's AutoColor entries, and the base
// library's Replace.

#include "MenusFixture.h"
#include "libs/base/iString.h"
#include "libs/excel/iAutoColor.h"

namespace {

using office::CommandBarButton;
using office::CommandBarPopup;

class MenuLibraryTest : public MenusFixture {
 protected:
  TWXLLib::iMenu& Menu() { return *mTWX::gXLLib->iMenu(); }
  std::shared_ptr<office::CommandBar> Bar() {
    if (!bar_) bar_ = bars->Add("Library Test");
    return bar_;
  }
  std::shared_ptr<office::CommandBar> bar_;
};

TEST_F(MenuLibraryTest, PopupsAndNamedParentsBecomeTheCurrentParent) {
  auto outer = Menu().AddPopup(Bar(), "&Outer", true, 0, "Book.Open", -1);
  EXPECT_EQ(outer->Parent(), Bar());
  EXPECT_TRUE(outer->BeginGroup());
  EXPECT_EQ(outer->OnAction(), "Book.Open");
  EXPECT_EQ(Menu().CurrentParent(), outer->CommandBar());
  auto first = Menu().AddButton("&First");
  EXPECT_EQ(first->Parent(), outer->CommandBar());

  auto inner = Menu().AddPopup(outer, "&Inner");
  EXPECT_EQ(inner->OnAction(), "");
  EXPECT_FALSE(inner->BeginGroup());
  // Without a parent the button follows the pop-up made last ...
  EXPECT_EQ(Menu().AddButton("In &Inner")->Parent(), inner->CommandBar());
  // ... until a parent is named, which stays current.
  EXPECT_EQ(Menu().AddButton("&Second", {}, outer)->Parent(), outer->CommandBar());
  auto third = Menu().AddButton("&Third", "Book.Third", {}, true, 0, int16_t(984), -1, 0, int16_t(7));
  EXPECT_EQ(third->Parent(), outer->CommandBar());
  EXPECT_EQ(Captions(outer), (std::vector<std::string>{"&First", "&Inner", "&Second", "&Third"}));
  EXPECT_EQ(third->OnAction(), "Book.Third");
  EXPECT_EQ(third->FaceId(), 984);
  EXPECT_EQ(third->Tag(), "7");
  EXPECT_TRUE(third->BeginGroup());
  // A bar named as parent works as a pop-up does.
  EXPECT_EQ(Menu().AddButton("On the bar", {}, outer->Parent())->Parent(), Bar());
}

TEST_F(MenuLibraryTest, OmittedArgumentsLeaveTheButtonWithoutAndPositionsInsert) {
  auto popup = Menu().AddPopup(Bar(), "&Menu");
  auto plain = Menu().AddButton();
  EXPECT_EQ(plain->Caption(), "");
  EXPECT_EQ(plain->OnAction(), "");
  EXPECT_EQ(plain->Tag(), "");
  EXPECT_EQ(plain->FaceId(), 0);
  auto front = Menu().AddButton("&Front", {}, popup, {}, 1);
  EXPECT_EQ(front->Index(), 1);
  auto middle = Menu().AddPopup(popup, "&Middle", {}, 2);
  EXPECT_EQ(Captions(popup), (std::vector<std::string>{"&Front", "&Middle", ""}));
  EXPECT_EQ(middle->Index(), 2);
}

TEST_F(MenuLibraryTest, AnEmptyParentOrNoCurrentParentIsRefused) {
  TWXLLib::iMenu fresh;
  EXPECT_EQ(ErrorOf([&] { fresh.AddButton("Lost"); }), 91);
  EXPECT_EQ(ErrorOf([&] { fresh.AddButton("Lost", {}, mMenus::Popup()); }), 91);
  EXPECT_EQ(ErrorOf([&] { fresh.AddPopup(mMenus::Popup(), "Lost"); }), 91);
  EXPECT_EQ(ErrorOf([&] { fresh.AddPopup(std::string("not a bar"), "Lost"); }), 13);
  // A refused parent does not become the current one.
  auto popup = fresh.AddPopup(Bar(), "&Kept");
  EXPECT_EQ(ErrorOf([&] { fresh.AddButton("Lost", {}, mMenus::Popup()); }), 91);
  EXPECT_EQ(fresh.AddButton("Here")->Parent(), popup->CommandBar());
  // A current parent that was deleted refuses further buttons.
  popup->Delete();
  EXPECT_NE(ErrorOf([&] { fresh.AddButton("Gone"); }), 0);
}

TEST_F(MenuLibraryTest, AddCommandBarMakesANewBarAndRefusesANameInUse) {
  auto bar = Menu().AddCommandBar("Floating", office::msoBarFloating, 0, -1);
  EXPECT_EQ(bar->Position(), office::msoBarFloating);
  EXPECT_EQ(bar->Type(), office::msoBarTypeNormal);
  EXPECT_FALSE(bar->Visible());
  EXPECT_EQ(ErrorOf([&] { Menu().AddCommandBar("Floating", office::msoBarFloating, 0, -1); }), 5);
}

TEST_F(MenuLibraryTest, FormatAndToolsMenusAreExcelsOwn) {
  auto format = Menu().GetFormatMenu(0);
  ASSERT_TRUE(format);
  EXPECT_EQ(format->Caption(), "F&ormat");
  EXPECT_EQ(format->Parent(), MenuBar());
  auto tools = Menu().GetToolsMenu(0);
  ASSERT_TRUE(tools);
  EXPECT_EQ(tools->Id(), office::kToolsMenuId);
  EXPECT_TRUE(tools->CommandBar()->FindControl({}, office::kFormulaAuditingId));
  EXPECT_EQ(ErrorOf([&] { Menu().GetFormatMenu(1); }), 5);
}

TEST_F(MenuLibraryTest, TheProductMenuStandsBeforeHelpUntilDeleted) {
  auto& product = *mTWX::gXLLib->iProduct();
  EXPECT_EQ(product.GetProductMenu(0), nullptr);
  auto menu = product.AddProductMenu("Velomar&k", -1, 0);
  EXPECT_EQ(product.GetProductMenu(0), menu);
  EXPECT_EQ(menu->Parent(), MenuBar());
  const auto& list = MenuBar()->List();
  ASSERT_GE(list.size(), 2u);
  EXPECT_EQ(list[list.size() - 2], menu);
  EXPECT_EQ(list.back()->CaptionText(), "&Help");
  menu->Delete();
  EXPECT_EQ(product.GetProductMenu(0), nullptr);
}

TEST_F(MenuLibraryTest, TheLibrarysAutoColorEntriesWorkTheSwitchAndRunOnTheSelection) {
  auto& autoColor = *mTWX::gXLLib->iAutoColor();
  autoColor.SetAutoColorOn(true);
  auto popup = Menu().AddPopup(Bar(), "&Menu");
  autoColor.AddMenuItems(popup, true, 0);
  ASSERT_EQ(Captions(popup), (std::vector<std::string>{"AutoColor O&n", "Aut&oColor Selection"}));
  auto onOff = ButtonOf(popup->Controls()->Item(1));
  EXPECT_TRUE(onOff->BeginGroup());
  EXPECT_EQ(onOff->State(), office::msoButtonDown);
  onOff->Execute();
  EXPECT_FALSE(autoColor.GetAutoColorOn());
  EXPECT_EQ(onOff->State(), office::msoButtonUp);

  sheet->Range("B2")->Value(5.0);
  sheet->Range("B2")->Select();
  popup->Controls()->Item(2)->Execute();
  EXPECT_EQ(vba::CLng(sheet->Range("B2")->Font()->Color()), mTWX::gXLLib->iAutoColor()->GetInputColor());
  // The entries name no macro of the product.
  EXPECT_TRUE(actions.empty());
}

TEST(StringReplaceTest, ReplacesAsVbaDoes) {
  TWBaseLib::iString s;
  struct Case {
    const char* text;
    const char* find;
    const char* with;
    int32_t start, count, compare;
    const char* expected;
  };
  const Case cases[] = {
      {"Ctrl+&", "&", "&&", 1, -1, 1, "Ctrl+&&"},
      {"A&B&C", "&", "&&", 1, -1, 1, "A&&B&&C"},
      {"no ampersand", "&", "&&", 1, -1, 1, "no ampersand"},
      {"", "&", "&&", 1, -1, 1, ""},
      {"aXbxc", "x", "-", 1, -1, 1, "a-b-c"},
      {"aXbxc", "x", "-", 1, -1, 0, "aXb-c"},
      {"a.b.c.d", ".", "", 1, 2, 0, "abc.d"},
      {"abcabc", "b", "B", 3, -1, 0, "caBc"},
      {"abc", "", "x", 1, -1, 0, "abc"},
      {"abc", "b", "x", 9, -1, 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(s.Replace(c.text, c.find, c.with, c.start, c.count, c.compare), c.expected) << c.text;
  EXPECT_EQ(ErrorOf([&] { s.Replace("a", "a", "b", 0, -1, 1); }), 5);
  EXPECT_EQ(ErrorOf([&] { s.Replace("a", "a", "b", 1, -2, 1); }), 5);
  EXPECT_EQ(ErrorOf([&] { s.Replace("a", "a", "b", 1, -1, 2); }), 5);
}

}  // namespace
