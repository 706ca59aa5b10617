// The product's additions to Excel's Format menu and its Row and Column menus.

#include "MenusFixture.h"

namespace {

using Names = std::vector<std::string>;

class FormatMenuTest : public MenusFixture {
 protected:
  void SetUp() override {
    MenusFixture::SetUp();
    excelFormat = Captions(FormatMenu());
    excelRow = Captions(PopupAt(FormatMenu(), "&Row"));
    mMenus::CreateMenus();
  }
  Names excelFormat, excelRow;
};

TEST_F(FormatMenuTest, RowAndColumnMenusEndWithExcelsMovedItems) {
  EXPECT_EQ(Captions(PopupAt(FormatMenu(), "&Row")),
            (Names{"H&eight...", "&Auto Row Height", Name(59), "&Insert Row", "&Delete Row",
                   "About Hiding and Unhiding...", "&Group Rows", "U&ngroup Rows", "E&xpand All Levels",
                   "&Collapse All Levels", "&Hide Row", "&Unhide Row"}));
  auto row = PopupAt(FormatMenu(), "&Row");
  auto hide = ButtonOf(row->Controls()->Item("&Hide Row"));
  EXPECT_TRUE(hide->BeginGroup());
  EXPECT_TRUE(hide->BuiltIn());
  EXPECT_EQ(hide->ShortcutText(), Keys(75));
  EXPECT_EQ(ButtonOf(row->Controls()->Item("&Unhide Row"))->ShortcutText(), Keys(77));
  EXPECT_EQ(ButtonOf(row->Controls()->Item("&Auto Row Height"))->ShortcutText(), Keys(61));
  EXPECT_EQ(row->OnAction(), "");

  EXPECT_EQ(Captions(PopupAt(FormatMenu(), "&Column")),
            (Names{"&Width...", "&Auto Column Width", "&Standard Width...", Name(60), "&Insert Column",
                   "&Delete Column", "About Hiding and Unhiding...", "&Group Columns", "U&ngroup Columns",
                   "E&xpand All Levels", "&Collapse All Levels", "&Hide Column", "&Unhide Column"}));
}

TEST_F(FormatMenuTest, OwnCaptionsStayWhenTheMenusOpenAgain) {
  office::OpenPath(*MenuBar(), "F&ormat/&Border");
  office::OpenPath(*MenuBar(), "F&ormat/&Row");
  auto border = PopupAt(FormatMenu(), "&Border");
  EXPECT_EQ(border->OnAction(), "");
  EXPECT_EQ(Captions(border),
            (Names{Name(29), "&Top", "&Bottom", "&Left", "&Right", "&Outline", "Light Outlin&e", "&None"}));
  EXPECT_EQ(Tags(border), (Names{"", "80", "81", "82", "83", "84", "85", "86"}));
  EXPECT_EQ(PopupAt(FormatMenu(), "&Row")->Controls()->Item(4)->Caption(), "&Insert Row");
  EXPECT_EQ(FormatMenu()->OnAction(), "mTWX.UpdateMenuPopup");
}

TEST_F(FormatMenuTest, AChangedHotKeyShowsInTheToolsTreeButNotInTheFormatMenuUntilRebuilt) {
  const std::string old = Keys(80);
  ChangeKeys(TWBaseLib::HotKeyDialog().AssignKey("Ctrl+Alt+Shift+F9", 80));
  office::OpenPath(*MenuBar(), "F&ormat/&Border");
  EXPECT_EQ(ButtonOf(At(*MenuBar(), "F&ormat/&Border/&Top"))->ShortcutText(), old);
  office::OpenPath(*MenuBar(), "Velomar&k/&Tools/&Formatting/&Borders");
  EXPECT_EQ(ButtonOf(At(*MenuBar(), "Velomar&k/&Tools/&Formatting/&Borders/" + Name(80)))->ShortcutText(),
            "Ctrl+Alt+Shift+F9");
  mMenus::CreateMenus();
  EXPECT_EQ(ButtonOf(At(*MenuBar(), "F&ormat/&Border/&Top"))->ShortcutText(), "Ctrl+Alt+Shift+F9");
}

TEST_F(FormatMenuTest, RemovingTheMenusGivesExcelItsFormatMenuBack) {
  mMenus::DeleteMenus(true);
  EXPECT_EQ(Captions(FormatMenu()), excelFormat);
  EXPECT_EQ(Captions(PopupAt(FormatMenu(), "&Row")), excelRow);
  EXPECT_EQ(FormatMenu()->OnAction(), "");
}

TEST_F(FormatMenuTest, AFormatMenuWithoutExcelsRowMenuStillGetsTheRest) {
  mMenus::DeleteMenus(true);
  FormatMenu()->Controls()->Item("&Row")->Delete();
  mMenus::CreateMenus();
  auto format = Captions(FormatMenu());
  EXPECT_NE(std::find(format.begin(), format.end(), "&Border"), format.end());
  EXPECT_NE(std::find(format.begin(), format.end(), "Auto&Format..."), format.end());
  EXPECT_EQ(Captions(PopupAt(FormatMenu(), "&Column")).back(), "&Unhide Column");
}

}  // namespace
