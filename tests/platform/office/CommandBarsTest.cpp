// The application's command bars: lookup by name and position, adding and
// deleting bars, and FindControl over bars and pop-ups.

#include "OfficeFixture.h"

namespace {

using namespace office;

TEST_F(OfficeTest, BarsAreFoundByNameInAnyCaseAndMissingOnesRaise5) {
  EXPECT_EQ(MenuBar()->BarName(), "Worksheet Menu Bar");
  EXPECT_EQ(bars->Item("worksheet MENU bar"), MenuBar());
  EXPECT_EQ(bars->Item(1), MenuBar());
  EXPECT_EQ(MenuBar()->Type(), msoBarTypeMenuBar);
  EXPECT_TRUE(MenuBar()->BuiltIn());
  EXPECT_EQ(ErrorOf([&] { bars->Item("Tallwick Velomark"); }), 5);
  EXPECT_EQ(ErrorOf([&] { bars->Item(0); }), 5);
  EXPECT_EQ(ErrorOf([&] { bars->Item(bars->Count() + 1); }), 5);
}

TEST_F(OfficeTest, AddMakesAnEmptyHiddenBarAndRefusesANameInUse) {
  const int32_t before = bars->Count();
  auto bar = bars->Add("My Bar", msoBarFloating, false, true);
  EXPECT_EQ(bars->Count(), before + 1);
  EXPECT_EQ(bars->Item("my bar"), bar);
  EXPECT_FALSE(bar->Visible());
  EXPECT_FALSE(bar->BuiltIn());
  EXPECT_EQ(bar->Position(), msoBarFloating);
  EXPECT_EQ(bar->Type(), msoBarTypeNormal);
  EXPECT_EQ(bar->Controls()->Count(), 0);
  EXPECT_EQ(bar->Index(), before + 1);

  EXPECT_EQ(ErrorOf([&] { bars->Add("MY BAR"); }), 5);
  EXPECT_EQ(ErrorOf([&] { bars->Add("Standard"); }), 5);
  EXPECT_EQ(bars->Count(), before + 1);

  EXPECT_EQ(bars->Add()->BarName(), "Custom 1");
  EXPECT_EQ(bars->Add("Menus", {}, true)->Type(), msoBarTypeMenuBar);
}

TEST_F(OfficeTest, DeletedBarGoesWithItsControlsAndBuiltInBarsCannotBeDeleted) {
  auto bar = bars->Add("Temp");
  auto popup = std::dynamic_pointer_cast<CommandBarPopup>(bar->Controls()->Add(msoControlPopup));
  auto inner = popup->Controls()->Add();
  bar->Delete();
  EXPECT_EQ(ErrorOf([&] { bars->Item("Temp"); }), 5);
  EXPECT_EQ(ErrorOf([&] { bar->Name(); }), kDeletedObjectError);
  EXPECT_EQ(ErrorOf([&] { popup->Caption(); }), kDeletedObjectError);
  EXPECT_EQ(ErrorOf([&] { inner->Tag("x"); }), kDeletedObjectError);
  // The name is free again.
  EXPECT_EQ(ErrorOf([&] { bars->Add("Temp"); }), 0);

  EXPECT_EQ(ErrorOf([&] { MenuBar()->Delete(); }), kDeletedObjectError);
  EXPECT_EQ(ErrorOf([&] { popup->Bar()->Delete(); }), kDeletedObjectError);
  EXPECT_EQ(bars->Item(kWorksheetMenuBar), MenuBar());
}

TEST_F(OfficeTest, FindControlOverAllBarsLooksInsideMenusAndSeesHiddenControls) {
  // Trace Dependents is first met in Tools > Formula Auditing, before the
  // Formula Auditing toolbar's own instance.
  auto dependents = bars->FindControl({}, kTraceDependentsId);
  ASSERT_TRUE(dependents);
  EXPECT_EQ(dependents->ParentBar()->Popup()->ControlId(), kFormulaAuditingId);

  auto bar = bars->Add("Tagged");
  bar->Visible(true);
  auto hidden = bar->Controls()->Add();
  hidden->Tag("Stamp");
  hidden->Visible(false);
  EXPECT_EQ(bars->FindControl({}, {}, "Stamp"), hidden);
  EXPECT_EQ(bars->FindControl({}, {}, "stamp"), nullptr);
  EXPECT_EQ(bars->FindControl({}, {}, "Stamp", true), nullptr);
  EXPECT_EQ(bars->FindControl(msoControlPopup, {}, "Stamp"), nullptr);
  // Visible True stays on the visible bars themselves: no menu is open.
  EXPECT_EQ(bars->FindControl({}, kTraceDependentsId, {}, true), nullptr);
  EXPECT_EQ(bars->FindControl({}, kIncreaseDecimalId, {}, true)->ParentBar()->BarName(), "Formatting");
}

TEST_F(OfficeTest, BarFindControlSearchesPopupsOnlyWhenRecursive) {
  EXPECT_EQ(MenuBar()->FindControl({}, kTraceDependentsId), nullptr);
  auto found = MenuBar()->FindControl({}, kTraceDependentsId, {}, {}, true);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->CaptionText(), "Trace &Dependents");
  EXPECT_EQ(MenuBar()->FindControl({}, kFormatMenuId)->CaptionText(), "F&ormat");

  auto bar = bars->Add("Hidden Ones");
  auto hidden = bar->Controls()->Add(msoControlButton, kIncreaseDecimalId);
  hidden->Visible(false);
  EXPECT_EQ(bar->FindControl(msoControlButton, kIncreaseDecimalId), hidden);
  EXPECT_EQ(bar->FindControl(msoControlButton, kIncreaseDecimalId, {}, true), nullptr);
}

TEST_F(OfficeTest, EachApplicationHasItsOwnBars) {
  EXPECT_EQ(CommandBarsOf(app), bars);
  EXPECT_EQ(bars->Host(), app);
  bars->Add("Only Here");
  auto other = excel::Application::Create();
  auto otherBars = CommandBarsOf(other);
  EXPECT_NE(otherBars, bars);
  EXPECT_EQ(ErrorOf([&] { otherBars->Item("Only Here"); }), 5);
  EXPECT_EQ(CommandBarsOf(nullptr), nullptr);
}

}  // namespace
