// The sheet style (16) and the paintbrush (17 capture, 18 apply) through
// the dispatcher.

#include <memory>
#include <string>
#include <vector>

#include "commands/CommandFixture.h"
#include "commands/Paintbrush.h"
#include "platform/excel/Font.h"
#include "platform/shell/MsgBox.h"

namespace {

class PaintbrushTest : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    shell::ResetMsgBoxes();
  }
  void TearDown() override {
    shell::ResetMsgBoxes();
    CommandFixture::TearDown();
  }

  static std::string Name(int32_t n) { return "Paintbrush " + std::to_string(n); }

  // Captures the active cell after giving it a format of its own.
  void CaptureFormat(const std::string& numberFormat) {
    R("A1")->NumberFormat(numberFormat);
    R("A1")->Select();
    EXPECT_TRUE(Run(17));
  }

  std::shared_ptr<cStyle> Styled(int32_t n) const { return settings->Styles->ItemByName(Name(n)); }
  std::shared_ptr<cStyle> Last() const { return settings->Styles->At(settings->Styles->Count()); }
};

TEST_F(PaintbrushTest, FiveCapturesFillTheNamesThenTheyRotate) {
  const int32_t libraryBefore = settings->Styles->Count();
  // Capture number, the name it writes.
  const std::vector<std::pair<std::string, int32_t>> captures = {
      {"0.0", 1}, {"0.00", 2}, {"0.000", 3}, {"0%", 4}, {"0.0%", 5}, {"#,##0", 1}, {"#,##0.0", 2}};
  for (size_t i = 0; i < captures.size(); ++i) {
    SCOPED_TRACE(i);
    CaptureFormat(captures[i].first);
    EXPECT_EQ(mTWX::gPaintbrushIndex, captures[i].second);
    EXPECT_EQ(settings->TWPaintbrushStyle, Last());
    EXPECT_EQ(Last()->FriendlyName, Name(captures[i].second));
    EXPECT_EQ(Last()->NumberFormat, captures[i].first);
    EXPECT_EQ(Last()->Category, 14);
    EXPECT_FALSE(Last()->bTransNumberFormat);
    EXPECT_EQ(settings->Styles->Count(), libraryBefore + std::min<int32_t>(int32_t(i) + 1, 5));
  }
  for (int32_t n = 1; n <= 5; ++n) EXPECT_NE(Styled(n), nullptr) << n;
  EXPECT_EQ(Undo().UndoCount(), 0);
}

TEST_F(PaintbrushTest, FiveNamesTakenAtStartUpReplaceNumberOneFirst) {
  for (int32_t n = 1; n <= 5; ++n) settings->Styles->Add(FormatStyle(Name(n), "0"), "", 0, false);
  CaptureFormat("0.00");
  EXPECT_EQ(mTWX::gPaintbrushIndex, 1);
  EXPECT_EQ(Last()->FriendlyName, Name(1));
  EXPECT_EQ(Styled(1)->NumberFormat, "0.00");
}

TEST_F(PaintbrushTest, ARenamedCaptureStaysAndItsNumberIsFreeAgain) {
  for (int32_t n = 1; n <= 5; ++n) CaptureFormat("0");
  // Renamed as the settings dialog renames: keyed by its new name.
  auto renamed = Styled(3);
  settings->Styles->Remove(SafeName(Name(3)));
  renamed->FriendlyName = "My Capture";
  settings->Styles->Add(renamed, "", 0, false);
  CaptureFormat("0.00");
  EXPECT_EQ(mTWX::gPaintbrushIndex, 3);
  EXPECT_EQ(Last()->FriendlyName, Name(3));
  EXPECT_NE(settings->Styles->ItemByName("My Capture"), nullptr);
}

TEST_F(PaintbrushTest, ApplyIsOneUndoStepAndSwitchesTheScreenOnlyFromTenCells) {
  CaptureFormat("0.0%");
  for (const auto& [a1, screen] : std::vector<std::pair<std::string, bool>>{{"B1:D3", false}, {"B1:B10", true}}) {
    SCOPED_TRACE(a1);
    app->ClearChangeLog();
    const int32_t undos = Undo().UndoCount();
    EXPECT_TRUE(RunOn(a1, 18));
    EXPECT_EQ(vba::CStr(R(a1)->NumberFormat()), "0.0%");
    EXPECT_EQ(Undo().UndoCount(), undos + 1);
    EXPECT_EQ(Undo().UndoLabels().back(), HotKeys().MacroName(18));
    const std::vector<std::string> expected =
        screen ? std::vector<std::string>{"ScreenUpdating=False", "ScreenUpdating=True"} : std::vector<std::string>{};
    EXPECT_EQ(app->ChangeLog(), expected);
  }
}

TEST_F(PaintbrushTest, BeforeAnyCaptureApplyUsesTheSettingsPaintbrushStyle) {
  ASSERT_EQ(settings->TWPaintbrushStyle->FriendlyName, "TW US Dollar Two Decimals");
  EXPECT_TRUE(RunOn("C2", 18));
  EXPECT_TRUE(settings->TWPaintbrushStyle->IsApplied(R("C2")));
}

TEST_F(PaintbrushTest, SheetStyleAsksFirstAndCancelChangesNothing) {
  AddCondition("B2");
  shell::QueueAnswer(shell::vbCancel);
  EXPECT_TRUE(RunOn("A1", 16));
  ASSERT_EQ(shell::MsgBoxLog().size(), 1u);
  const auto& box = shell::MsgBoxLog()[0];
  EXPECT_EQ(box.prompt,
            "This feature will apply the selected sheet style from the user settings to 'Sheet1' and may not be "
            "undone.  Do you wish to proceed?");
  EXPECT_EQ(box.buttons, shell::vbOKCancel + shell::vbInformation);
  EXPECT_EQ(box.title, "Tallwick Velomark");
  EXPECT_EQ(ConditionCount("B2"), 1);
  EXPECT_FALSE(settings->SheetStyle->IsApplied(R("Z100")));

  app->ClearChangeLog();
  shell::QueueAnswer(shell::vbOK);
  EXPECT_TRUE(RunOn("A1", 16));
  EXPECT_TRUE(settings->SheetStyle->IsApplied(R("Z100")));
  EXPECT_TRUE(settings->SheetStyle->IsApplied(R("B2")));
  EXPECT_EQ(ConditionCount("B2"), 0);
  EXPECT_EQ(app->ChangeLog(), (std::vector<std::string>{"ScreenUpdating=False", "ScreenUpdating=True"}));
  EXPECT_EQ(Undo().UndoCount(), 0);
}

}  // namespace
