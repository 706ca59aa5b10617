// The settings object: a new one, LoadDefaults' scalar and AutoColor fields,
// its dates, and LoadDefaults over a filled object or without the Excel library.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "SettingsCompare.h"
#include "UserSettingsFill.h"
#include "libs/excel/iAutoColor.h"
#include "libs/excel/iConst.h"
#include "model/cLongToggle.h"
#include "model/cStyleToggle.h"
#include "model/cStyles.h"
#include "model/cUserSettings.h"
#include "platform/vba/Convert.h"
#include "platform/vba/DateTime.h"
#include "platform/vba/ValueList.h"

namespace {

using settings_compare::Differences;
using settings_compare::SharedObjects;

std::vector<double> Numbers(const std::shared_ptr<vba::ValueList>& list) {
  std::vector<double> out;
  for (int32_t i = 1; i <= list->Count(); ++i) out.push_back(vba::NumberOf(list->Item(i)).value_or(-999999));
  return out;
}

using Doubles = std::vector<double>;

class UserSettingsTest : public ModelFixture {};

TEST_F(UserSettingsTest, NewObjectHoldsAnEmptyLibraryAndNothingElse) {
  cUserSettings s;
  ASSERT_TRUE(s.Styles);
  EXPECT_EQ(s.Styles->Count(), 0);
  EXPECT_FALSE(s.TWPaintbrushStyle || s.SheetStyle || s.SmartFillDatesStyle || s.SmartFillNumbersStyle);
  for (const auto& [name, cycle] : settings_compare::ValueCycles(s)) EXPECT_FALSE(cycle) << name;
  for (const auto& [name, cycle] : settings_compare::StyleCycles(s)) EXPECT_FALSE(cycle) << name;
  EXPECT_EQ(s.ErrorMsg, "");
  EXPECT_EQ(s.SmartCopyRightOp, "");
  EXPECT_EQ(s.SmartFillDatesDateUnit, "");
  EXPECT_FALSE(s.bTrainingModule);
  EXPECT_FALSE(s.bSmartCopyDownShow);
  EXPECT_EQ(s.ZoomInterval, 0);
  EXPECT_EQ(s.SmartFillNumbersEndValue, 0);
  EXPECT_EQ(s.SmartFillDatesStartDate.serial, 0);
  EXPECT_EQ(s.SmartFillDatesEndDate.serial, 0);
}

TEST_F(UserSettingsTest, ScalarDefaults) {
  cUserSettings s;
  s.LoadDefaults();
  EXPECT_EQ(s.ErrorMsg, "\"NA\"");
  EXPECT_EQ(s.ErrorMsg.size(), 4u);
  EXPECT_TRUE(s.bTrainingModule);
  EXPECT_EQ(s.ZoomInterval, 5);

  // Right and Down alike, in field order.
  EXPECT_EQ(s.SmartCopyRightIntervals, "INTERVAL");
  EXPECT_EQ(s.SmartCopyRightIntervalValue, 1);
  EXPECT_EQ(s.SmartCopyRightRule, "FILL");
  EXPECT_TRUE(s.bSmartCopyRightSkip);
  EXPECT_FALSE(s.bSmartCopyRightFormulas);
  EXPECT_FALSE(s.bSmartCopyRightValues);
  EXPECT_TRUE(s.bSmartCopyRightText);
  EXPECT_EQ(s.SmartCopyRightOp, "0");  // no operator name
  EXPECT_EQ(s.SmartCopyRightValue, "");
  EXPECT_TRUE(s.bSmartCopyRightFormat);
  EXPECT_FALSE(s.bSmartCopyRightAdjust);
  EXPECT_TRUE(s.bSmartCopyRightShow);
  EXPECT_EQ(s.SmartCopyDownIntervals, "INTERVAL");
  EXPECT_EQ(s.SmartCopyDownIntervalValue, 1);
  EXPECT_EQ(s.SmartCopyDownRule, "FILL");
  EXPECT_TRUE(s.bSmartCopyDownSkip);
  EXPECT_FALSE(s.bSmartCopyDownFormulas);
  EXPECT_FALSE(s.bSmartCopyDownValues);
  EXPECT_TRUE(s.bSmartCopyDownText);
  EXPECT_EQ(s.SmartCopyDownOp, "0");
  EXPECT_EQ(s.SmartCopyDownValue, "");
  EXPECT_TRUE(s.bSmartCopyDownFormat);
  EXPECT_FALSE(s.bSmartCopyDownAdjust);
  EXPECT_TRUE(s.bSmartCopyDownShow);

  EXPECT_EQ(s.SmartFillDatesDateUnit, "m");
  EXPECT_TRUE(s.bSmartFillDatesAcross);
  EXPECT_EQ(s.SmartFillDatesSpacing, 1);
  EXPECT_TRUE(s.bSmartFillDatesShow);
  EXPECT_EQ(s.SmartFillNumbersStartValue, 1);
  EXPECT_EQ(s.SmartFillNumbersEndValue, 10);
  EXPECT_EQ(s.SmartFillNumbersInterval, 1);
  EXPECT_EQ(s.SmartFillNumbersType, 1);
  EXPECT_EQ(s.SmartFillNumbersSpacing, 1);
  EXPECT_FALSE(s.bSmartFillNumbersAcross);
  EXPECT_TRUE(s.bSmartFillNumbersShow);

  EXPECT_EQ(s.SmartFmlaRowSpacingFmlaRows, 2);
  EXPECT_EQ(s.SmartFmlaRowSpacingReferenceRows, 1);
  EXPECT_TRUE(s.bSmartFmlaRowSpacingShow);
  EXPECT_EQ(s.SmartFmlaColSpacingFmlaCols, 2);
  EXPECT_EQ(s.SmartFmlaColSpacingReferenceCols, 1);
  EXPECT_TRUE(s.bSmartFmlaColSpacingShow);
}

TEST_F(UserSettingsTest, AutoColorDefaultsAreTheExcelLibrarys) {
  cUserSettings s;
  s.LoadDefaults();
  auto xl = mTWX::gXLLib->iConst();
  EXPECT_EQ(s.bAutoColorOn, xl->DefaultAutoColorOn());
  EXPECT_EQ(s.bAutoColorHyperlinks, xl->DefaultAutoColorHyperlinks());
  EXPECT_EQ(s.bAutoColorText, xl->DefaultAutoColorText());
  EXPECT_EQ(s.bAutoColorDate, xl->DefaultAutoColorDate());
  EXPECT_EQ(s.InputColor, xl->DefaultInputColor());
  EXPECT_EQ(s.FormulaColor, xl->DefaultFormulaColor());
  EXPECT_EQ(s.WksLinkColor, xl->DefaultWksLinkColor());
  EXPECT_EQ(s.WkbLinkColor, xl->DefaultWkbLinkColor());
  EXPECT_EQ(s.HyperLinkColor, xl->DefaultHyperLinkColor());
  EXPECT_EQ(s.PartialInputColor, xl->DefaultPartialInputColor());

  // Asked one by one, in field order.
  vba::faults::StartRecording();
  cUserSettings t;
  t.LoadDefaults();
  std::vector<std::string> asked;
  for (const auto& call : vba::faults::Log())
    if (call.rfind("TWXLLib.iConst.Default", 0) == 0) asked.push_back(call.substr(15));
  EXPECT_EQ(asked, (std::vector<std::string>{"DefaultAutoColorOn", "DefaultAutoColorHyperlinks", "DefaultAutoColorText",
                                             "DefaultAutoColorDate", "DefaultInputColor", "DefaultFormulaColor",
                                             "DefaultWksLinkColor", "DefaultWkbLinkColor", "DefaultHyperLinkColor",
                                             "DefaultPartialInputColor"}));
}

TEST_F(UserSettingsTest, StyleFieldsAreTheLibrarysOwnObjects) {
  cUserSettings s;
  s.LoadDefaults();
  EXPECT_EQ(s.TWPaintbrushStyle, s.Styles->ItemByName("TW US Dollar Two Decimals"));
  EXPECT_EQ(s.SheetStyle, s.Styles->ItemByName("TW Times New Roman"));
  EXPECT_EQ(s.SmartFillDatesStyle, s.Styles->ItemByName("TW Date Short 1 (US)"));
  EXPECT_EQ(s.SmartFillNumbersStyle, s.Styles->ItemByName("TW General"));
  ASSERT_TRUE(s.TWPaintbrushStyle);
  s.Styles->Item(26)->NumberFormat = "0.0";
  EXPECT_EQ(s.TWPaintbrushStyle->NumberFormat, "0.0");
}

TEST_F(UserSettingsTest, DatesFollowTheClock) {
  struct {
    vba::Date today;
    int year;
  } cases[] = {
      {vba::DateSerial(2026, 6, 15), 2026},
      {vba::DateSerial(2026, 1, 1), 2026},
      {vba::Date{vba::DateSerial(2031, 12, 31).serial + 0.999}, 2031},
  };
  for (const auto& c : cases) {
    vba::SetClock(c.today);
    cUserSettings s;
    s.LoadDefaults();
    EXPECT_EQ(s.SmartFillDatesStartDate, vba::DateSerial(c.year, 1, 31)) << c.year;
    EXPECT_EQ(s.SmartFillDatesEndDate, vba::DateSerial(c.year, 12, 31)) << c.year;
  }
}

TEST_F(UserSettingsTest, LoadDefaultsOnAFilledObjectReplacesEveryField) {
  cUserSettings fresh;
  fresh.LoadDefaults();

  auto s = std::make_shared<cUserSettings>();
  s->LoadDefaults();
  FillEveryField(*s);
  const cUserSettings before = *s;  // holds the filled objects
  // Every one of the 97 fields differs from its default now.
  std::set<std::string> changed;
  for (const auto& d : Differences(before, fresh)) changed.insert(d.substr(0, d.find_first_of(".:(")));
  ASSERT_EQ(changed.size(), 97u);

  s->LoadDefaults();

  EXPECT_EQ(Differences(*s, fresh), std::vector<std::string>{});
  EXPECT_EQ(SharedObjects(*s, before), std::vector<std::string>{});
  EXPECT_EQ(settings_compare::MembersOutsideLibrary(*s), std::vector<std::string>{});
  // The objects the fields held are left as they were.
  EXPECT_EQ(before.IndentToggle->Name, "Value cycle 1");
  EXPECT_EQ(before.Styles->Count(), 3);
}

TEST_F(UserSettingsTest, LoadingTwiceSharesNothing) {
  cUserSettings first, second;
  first.LoadDefaults();
  second.LoadDefaults();
  EXPECT_EQ(Differences(first, second), std::vector<std::string>{});
  EXPECT_EQ(SharedObjects(first, second), std::vector<std::string>{});
}

TEST_F(UserSettingsTest, WithoutTheExcelLibraryTheColourCycleIsStillNew) {
  auto s = std::make_shared<cUserSettings>();
  s->LoadDefaults();
  FillEveryField(*s);
  auto previous = s->MyColorToggle2;
  const int32_t input = s->InputColor;
  const bool on = s->bAutoColorOn;

  mTWX::gXLLib.reset();
  s->LoadDefaults();

  ASSERT_TRUE(s->MyColorToggle2);
  EXPECT_NE(s->MyColorToggle2, previous);
  EXPECT_EQ(s->MyColorToggle2->Name, "");
  EXPECT_EQ(s->MyColorToggle2->AccessLevel, 0);
  EXPECT_EQ(Numbers(s->MyColorToggle2->Settings), (Doubles{65280}));
  EXPECT_EQ(Numbers(s->MyColorToggle2->LookFors), (Doubles{65280}));
  // Nothing was appended to the cycle held before.
  EXPECT_EQ(Numbers(previous->Settings), (Doubles{6, 7}));
  // The AutoColor fields keep what they held.
  EXPECT_EQ(s->InputColor, input);
  EXPECT_EQ(s->bAutoColorOn, on);
  // Every other field has its default all the same.
  cUserSettings fresh;
  fresh.LoadDefaults();
  EXPECT_EQ(s->MyColorToggle1->Name, fresh.MyColorToggle1->Name);
  EXPECT_EQ(s->Styles->Count(), 129);
}

TEST_F(UserSettingsTest, EveryCycleFieldHoldsACycleAfterLoadDefaults) {
  for (bool withLibrary : {true, false}) {
    if (!withLibrary) mTWX::gXLLib.reset();
    cUserSettings s;
    s.LoadDefaults();
    for (const auto& [name, cycle] : settings_compare::ValueCycles(s)) EXPECT_TRUE(cycle) << name;
    for (const auto& [name, cycle] : settings_compare::StyleCycles(s)) EXPECT_TRUE(cycle) << name;
  }
}

TEST_F(UserSettingsTest, FailingLibraryColourLosesOnlyThatValue) {
  vba::faults::FailOnce("TWXLLib.iConst", "NoAutoColorDefault2");
  cUserSettings s;
  s.LoadDefaults();
  auto xl = mTWX::gXLLib->iConst();
  EXPECT_EQ(Numbers(s.MyColorToggle2->Settings), (Doubles{double(xl->NoAutoColorDefault1()), 65280}));
  EXPECT_EQ(Numbers(s.MyColorToggle2->LookFors),
            (Doubles{double(xl->NoAutoColorDefault1()), double(xl->NoAutoColorDefault2()), 65280}));
}

}  // namespace
