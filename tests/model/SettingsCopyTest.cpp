// The working copy of the settings: what it owns, what it shares with the
// settings it was made from, and how its cycles find their members.

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "SettingsCompare.h"
#include "UserSettingsFill.h"
#include "model/cLongToggle.h"
#include "model/cStyle.h"
#include "model/cStyleToggle.h"
#include "model/cStyles.h"
#include "model/cUserSettings.h"
#include "platform/vba/ValueList.h"

namespace {

using settings_compare::Differences;
using settings_compare::SharedObjects;
using Findings = std::vector<std::string>;

class SettingsCopyTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    source = std::make_shared<cUserSettings>();
    source->LoadDefaults();
  }
  std::shared_ptr<cUserSettings> source;
};

TEST_F(SettingsCopyTest, CopyHoldsTheSameValuesInObjectsOfItsOwn) {
  auto copy = source->Copy();
  EXPECT_EQ(Differences(*copy, *source), Findings{});
  // Only the two Smart Fill styles are shared, on purpose.
  EXPECT_EQ(SharedObjects(*copy, *source, /*ignoreSmartFillStyles=*/true), Findings{});
  EXPECT_EQ(copy->SmartFillDatesStyle, source->SmartFillDatesStyle);
  EXPECT_EQ(copy->SmartFillNumbersStyle, source->SmartFillNumbersStyle);
  EXPECT_EQ(settings_compare::MembersOutsideLibrary(*copy), Findings{});
}

TEST_F(SettingsCopyTest, EveryFieldIsCopied) {
  FillEveryField(*source);
  auto copy = source->Copy();
  EXPECT_EQ(Differences(*copy, *source), Findings{});
  EXPECT_EQ(SharedObjects(*copy, *source, true), Findings{});
}

TEST_F(SettingsCopyTest, EditingTheCopysStyleLeavesTheSourceAlone) {
  auto copy = source->Copy();
  auto style = copy->Styles->ItemByName("TW No Decimals");
  ASSERT_TRUE(style);
  style->NumberFormat = "0.0000";

  EXPECT_EQ(source->Styles->ItemByName("TW No Decimals")->NumberFormat, "#,##0_);(#,##0)");
  EXPECT_EQ(source->GeneralStyleToggle->Styles->Item(1)->NumberFormat, "#,##0_);(#,##0)");
  EXPECT_EQ(copy->GeneralStyleToggle->Styles->Item(1), style);
  EXPECT_EQ(copy->GeneralStyleToggle->Styles->Item(1)->NumberFormat, "0.0000");
}

TEST_F(SettingsCopyTest, PaintbrushAndSheetStylesAreCopiesOfTheirOwn) {
  auto copy = source->Copy();
  auto libraryPaintbrush = copy->Styles->ItemByName("TW US Dollar Two Decimals");
  ASSERT_TRUE(copy->TWPaintbrushStyle);
  EXPECT_NE(copy->TWPaintbrushStyle, libraryPaintbrush);
  EXPECT_NE(copy->TWPaintbrushStyle, source->TWPaintbrushStyle);
  EXPECT_EQ(settings_compare::StyleDifferences(*copy->TWPaintbrushStyle, *libraryPaintbrush), Findings{});
  ASSERT_TRUE(copy->SheetStyle);
  EXPECT_NE(copy->SheetStyle, copy->Styles->ItemByName("TW Times New Roman"));
  EXPECT_NE(copy->SheetStyle, source->SheetStyle);
  EXPECT_EQ(copy->SheetStyle->FontName, "Times New Roman");
}

TEST_F(SettingsCopyTest, EmptyPaintbrushStaysEmpty) {
  source->TWPaintbrushStyle.reset();
  source->SheetStyle.reset();
  auto copy = source->Copy();
  EXPECT_FALSE(copy->TWPaintbrushStyle);
  EXPECT_FALSE(copy->SheetStyle);
}

TEST_F(SettingsCopyTest, RenamedStyleIsFoundUnderItsNewName) {
  auto style = source->Styles->ItemByName("TW Hundredths");
  style->FriendlyName = "TW Cents";
  auto copy = source->Copy();
  ASSERT_TRUE(copy->Styles->ItemByName("TW Cents"));
  EXPECT_FALSE(copy->Styles->ItemByName("TW Hundredths"));
  EXPECT_EQ(copy->GeneralStyleToggle->Styles->Item(4), copy->Styles->ItemByName("TW Cents"));
}

TEST_F(SettingsCopyTest, StyleWhoseKeyIsTakenIsLeftOut) {
  // Renamed to the name of an earlier style: the copy keeps the earlier one.
  source->Styles->ItemByName("TW One Decimal")->FriendlyName = "TW General";
  auto copy = source->Copy();
  EXPECT_EQ(copy->Styles->Count(), 128);
  EXPECT_EQ(copy->Styles->ItemByName("TW General")->NumberFormat, "General");
  // The cycle member of that name is the copy's "TW General".
  EXPECT_EQ(copy->GeneralStyleToggle->Styles->Item(2), copy->Styles->ItemByName("TW General"));
}

TEST_F(SettingsCopyTest, CopyOfACopyHoldsTheSameValues) {
  FillEveryField(*source);
  auto twice = source->Copy()->Copy();
  EXPECT_EQ(Differences(*twice, *source), Findings{});

  cUserSettings defaults;
  defaults.LoadDefaults();
  auto again = defaults.Copy()->Copy();
  EXPECT_EQ(Differences(*again, defaults), Findings{});
}

TEST_F(SettingsCopyTest, EmptyCycleEntriesAreLeftOut) {
  source->GeneralStyleToggle->Styles->Add(nullptr, "", 2, true);
  ASSERT_EQ(source->GeneralStyleToggle->Styles->Count(), 8);
  auto copy = source->Copy();
  EXPECT_EQ(copy->GeneralStyleToggle->Styles->Count(), 7);
}

TEST_F(SettingsCopyTest, CopyOnlyReadsTheSource) {
  FillEveryField(*source);
  const cUserSettings before = *source;  // the objects the fields hold
  auto snapshot = source->Copy();
  source->Copy();
  EXPECT_EQ(Differences(*source, *snapshot), Findings{});
  EXPECT_EQ(source->Styles, before.Styles);
  EXPECT_EQ(source->TWPaintbrushStyle, before.TWPaintbrushStyle);
  EXPECT_EQ(source->IndentToggle, before.IndentToggle);
  EXPECT_EQ(source->IndentToggle->LookFors, before.IndentToggle->LookFors);
  EXPECT_EQ(source->MyStyleToggle15, before.MyStyleToggle15);
}

TEST_F(SettingsCopyTest, EveryCycleFieldOfTheCopyHoldsACycle) {
  // A settings object read from a file may lack cycles.
  auto partial = std::make_shared<cUserSettings>();
  partial->IndentToggle = source->IndentToggle->Copy();
  auto copy = partial->Copy();
  for (const auto& [name, cycle] : settings_compare::ValueCycles(*copy)) {
    ASSERT_TRUE(cycle) << name;
    EXPECT_TRUE(cycle->Settings && cycle->LookFors) << name;
  }
  for (const auto& [name, cycle] : settings_compare::StyleCycles(*copy)) {
    ASSERT_TRUE(cycle) << name;
    ASSERT_TRUE(cycle->Styles) << name;
    EXPECT_EQ(cycle->Styles->Count(), 0) << name;
  }
  EXPECT_EQ(copy->IndentToggle->Name, "Indent VedudAvuva");
  EXPECT_EQ(copy->RowHeightToggle->Name, "");
  EXPECT_EQ(copy->RowHeightToggle->AccessLevel, 2);
  EXPECT_EQ(copy->MyStyleToggle1->AccessLevel, 0);
  EXPECT_EQ(copy->GeneralStyleToggle->AccessLevel, 2);
}

TEST_F(SettingsCopyTest, StepOnTheCopyLeavesTheSourcesCycle) {
  auto copy = source->Copy();
  R("A1")->RowHeight(25.5);  // 34 px, no member before the last
  copy->RowHeightToggle->ApplyAsRowHeight(R("A1"), 0);
  copy->RowHeightToggle->LookFors->Remove(1);
  copy->RowHeightToggle->LookFors->Add(99);
  auto fresh = std::make_shared<cUserSettings>();
  fresh->LoadDefaults();
  EXPECT_EQ(Differences(*source, *fresh), Findings{});
}

}  // namespace
