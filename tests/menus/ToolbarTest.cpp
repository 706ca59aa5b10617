// The toolbar: its controls, tips and version stamp, and the builder's check.

#include "MenusFixture.h"

namespace {

class ToolbarTest : public MenusFixture {
 protected:
  std::vector<std::shared_ptr<office::CommandBarControl>> Controls() const { return Toolbar()->List(); }
  // Builds a bar "Tallwick Velomark" as an older version would have.
  void OldToolbar(const std::string& stamp, bool visible) {
    auto bar = bars->Add(mMenus::kToolbarName, office::msoBarFloating, false, true);
    bar->Visible(visible);
    auto first = bar->Controls()->Add();
    first->Tag(stamp);
    first->Visible(false);
    bar->Controls()->Add()->Caption("old button");
  }
};

TEST_F(ToolbarTest, AFreshBarHoldsTheStampTwelveButtonsAndTheHiddenDecimalControls) {
  for (bool visible : {true, false}) {
    if (HasToolbar()) Toolbar()->Delete();
    mMenus::CreateToolbar(visible);
    auto bar = Toolbar();
    EXPECT_EQ(bar->Visible(), visible);
    EXPECT_EQ(bar->Protection(), office::msoBarNoCustomize);
    EXPECT_EQ(bar->Position(), office::msoBarFloating);
    auto list = Controls();
    ASSERT_EQ(list.size(), 15u);
    EXPECT_EQ(list[0]->TagText(), "3.0.9");
    EXPECT_FALSE(list[0]->IsVisible());
    EXPECT_EQ(list[0]->CaptionText(), "");
    EXPECT_EQ(list[0]->ActionText(), "");
    const int32_t macros[] = {7, 8, 0, 1, 20, 21, 22, 23, 47, 51, 52, 97};
    const int32_t faces[] = {452, 451, 3277, 3275, 395, 396, 376, 1098, 1610, 398, 399, 2944};
    for (size_t i = 0; i < 12; ++i) {
      auto b = ButtonOf(list[i + 1]);
      EXPECT_EQ(b->TagText(), std::to_string(macros[i]));
      EXPECT_EQ(b->FaceIdValue(), faces[i]);
      EXPECT_EQ(b->ActionText(), "mTWX.RunMacro");
      EXPECT_EQ(b->CaptionText(), "");
      EXPECT_TRUE(b->IsVisible());
      EXPECT_FALSE(b->IsBeginGroup());
      EXPECT_EQ(b->ControlType(), office::msoControlButton);
    }
    EXPECT_EQ(list[13]->ControlId(), office::kIncreaseDecimalId);
    EXPECT_EQ(list[14]->ControlId(), office::kDecreaseDecimalId);
    EXPECT_FALSE(list[13]->IsVisible());
    EXPECT_FALSE(list[14]->IsVisible());
  }
}

TEST_F(ToolbarTest, TipsNameTheCommandAndItsShortcutWithAmpersandsDoubled) {
  ChangeKeys(TWBaseLib::HotKeyDialog().AssignKey("Ctrl+Shift+&", 20).ClearKey(21));
  HotKeys().SetMacroName(22, "Multiples && More");
  HotKeys().ApplyMacroNames();
  mMenus::CreateToolbar(true);
  auto list = Controls();
  EXPECT_EQ(list[1]->TooltipTextValue(), Name(7) + "\r\nShortcut: " + Keys(7));
  EXPECT_EQ(list[5]->TooltipTextValue(), Name(20) + "\r\nShortcut: Ctrl+Shift+&&");
  EXPECT_EQ(list[6]->TooltipTextValue(), Name(21) + "\r\n[No shortcut assigned]");
  // The name is written as the manager gives it.
  EXPECT_EQ(list[7]->TooltipTextValue(), "Multiples && More\r\nShortcut: " + Keys(22));
  EXPECT_EQ(list[0]->TooltipTextValue(), "");
  EXPECT_EQ(list[13]->TooltipTextValue(), "");
}

TEST_F(ToolbarTest, UpdateToolbarTipsRewritesOnlyVisibleTaggedButtons) {
  mMenus::CreateToolbar(true);
  auto extra = Toolbar()->Controls()->Add();
  extra->Caption("untagged");
  ChangeKeys(TWBaseLib::HotKeyDialog().ClearKey(7));
  mMenus::UpdateToolbarTips();
  auto list = Controls();
  EXPECT_EQ(list[1]->TooltipTextValue(), Name(7) + "\r\n[No shortcut assigned]");
  EXPECT_EQ(list[0]->TooltipTextValue(), "");
  EXPECT_EQ(extra->TooltipTextValue(), "");
  Toolbar()->Delete();
  mMenus::UpdateToolbarTips();  // no bar: nothing
  mMenus::ToggleToolbar();
  EXPECT_FALSE(HasToolbar());
}

TEST_F(ToolbarTest, ToggleToolbarFlipsTheBarsVisibility) {
  mMenus::CreateToolbar(false);
  mMenus::ToggleToolbar();
  EXPECT_TRUE(Toolbar()->Visible());
  mMenus::ToggleToolbar();
  EXPECT_FALSE(Toolbar()->Visible());
}

TEST_F(ToolbarTest, TheBuilderKeepsACurrentBarAndRebuildsAStaleOneVisible) {
  struct Case {
    const char* stamp;
    bool rebuilt;
  };
  for (const Case& c : {Case{"3.0.9", false}, Case{"3.0.8", true}, Case{"3.0.9 ", true}, Case{"", true}}) {
    if (HasToolbar()) Toolbar()->Delete();
    OldToolbar(c.stamp, false);
    auto old = Toolbar();
    mMenus::CreateMenus();
    auto bar = Toolbar();
    EXPECT_EQ(bar != old, c.rebuilt) << "'" << c.stamp << "'";
    EXPECT_EQ(bar->Visible(), c.rebuilt) << "'" << c.stamp << "'";
    EXPECT_EQ(Controls()[0]->TagText(), c.rebuilt ? "3.0.9" : c.stamp);
    // A bar of this version keeps its controls.
    EXPECT_EQ(Controls()[1]->CaptionText() == "old button", !c.rebuilt);
  }
}

TEST_F(ToolbarTest, NoBarMeansABuiltVisibleOneAndACurrentOneKeepsItsTips) {
  mMenus::CreateMenus();
  EXPECT_TRUE(Toolbar()->Visible());
  Toolbar()->Visible(false);
  auto bar = Toolbar();
  ChangeKeys(TWBaseLib::HotKeyDialog().ClearKey(8));
  mMenus::CreateMenus();
  EXPECT_EQ(Toolbar(), bar);
  EXPECT_FALSE(bar->Visible());
  EXPECT_EQ(Controls()[2]->TooltipTextValue(), Name(8) + "\r\n[No shortcut assigned]");
}

TEST_F(ToolbarTest, ABarThatCannotBeMadeGetsNoButtonsAnywhere) {
  mMenus::CreateMenus();
  Toolbar()->Delete();
  auto current = mTWX::gXLLib->iMenu()->CurrentParent();
  ASSERT_TRUE(current);
  const size_t before = current->List().size();
  vba::faults::FailOnce("TWXLLib.iMenu", "AddCommandBar");
  mMenus::CreateToolbar(true);
  EXPECT_FALSE(HasToolbar());
  EXPECT_EQ(current->List().size(), before);
}

TEST_F(ToolbarTest, TheUserCannotCustomiseTheBar) {
  mMenus::CreateToolbar(true);
  EXPECT_FALSE(Toolbar()->UserAddControl(office::kIncreaseDecimalId));
  EXPECT_FALSE(Toolbar()->UserRemoveControl(2));
  EXPECT_EQ(Controls().size(), 15u);
}

TEST_F(ToolbarTest, TheButtonsRunTheirCommands) {
  mMenus::CreateToolbar(true);
  sheet->Range("A1")->Select();
  office::UserClick(*Controls()[5]);
  EXPECT_EQ(runTags, (std::vector<std::string>{"20"}));
}

}  // namespace
