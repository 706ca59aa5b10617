// Value cycles: the step rule, the relearning of the values Excel reads back,
// Copy, IncludesSetting and the screen conversions the size cycles use.

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "libs/base/iScreen.h"
#include "model/cLongToggle.h"
#include "platform/excel/Font.h"
#include "platform/vba/Convert.h"
#include "platform/vba/ValueList.h"

namespace {

using vba::faults::Access;

std::shared_ptr<vba::ValueList> List(std::initializer_list<vba::Variant> values) {
  auto list = std::make_shared<vba::ValueList>();
  for (const auto& v : values) list->Add(v);
  return list;
}

// A cycle whose LookFors start as a copy of its Settings, as the defaults do.
std::shared_ptr<cLongToggle> Cycle(std::initializer_list<vba::Variant> values) {
  return mTWX::NewLongToggle("Test", 0, List(values), List(values));
}

std::vector<double> Numbers(const std::shared_ptr<vba::ValueList>& list) {
  std::vector<double> out;
  for (int32_t i = 1; i <= list->Count(); ++i) out.push_back(vba::NumberOf(list->Item(i)).value_or(-999999));
  return out;
}

using Doubles = std::vector<double>;

class LongToggleTest : public ModelFixture {
 protected:
  int32_t Indent(const char* a1) const { return vba::CLng(R(a1)->IndentLevel()); }
  double Height(const char* a1) const { return vba::CDbl(R(a1)->RowHeight()); }
  double Width(const char* a1) const { return vba::CDbl(R(a1)->ColumnWidth()); }
  int32_t FontColor(const char* a1) const { return vba::CLng(R(a1)->Font()->Color()); }
};

TEST_F(LongToggleTest, NewCycleAndFactory) {
  cLongToggle fresh;
  EXPECT_EQ(fresh.Name, "");
  EXPECT_EQ(fresh.AccessLevel, 0);
  ASSERT_TRUE(fresh.Settings && fresh.LookFors);
  EXPECT_NE(fresh.Settings, fresh.LookFors);
  EXPECT_EQ(fresh.Settings->Count(), 0);

  // Given lists are shared, not copied; an empty reference keeps a list of its own.
  auto settings = List({1, 2});
  auto shared = mTWX::NewLongToggle("Mine", 2, settings, nullptr);
  EXPECT_EQ(shared->Name, "Mine");
  EXPECT_EQ(shared->AccessLevel, 2);
  EXPECT_EQ(shared->Settings, settings);
  settings->Add(3);
  EXPECT_EQ(Numbers(shared->Settings), (Doubles{1, 2, 3}));
  ASSERT_TRUE(shared->LookFors);
  EXPECT_EQ(shared->LookFors->Count(), 0);
}

// Indent cycle 1, 2, 3, 4, 0 over A1:A3; A1 holds `first`, A2:A3 `others`.
struct IndentCase {
  const char* what;
  int32_t first, others;
  int32_t toggleIndex;
  int32_t expected;  // the indent of all three cells afterwards
};

void PrintTo(const IndentCase& c, std::ostream* os) { *os << c.what; }

class IndentStepTest : public LongToggleTest, public ::testing::WithParamInterface<IndentCase> {};

TEST_P(IndentStepTest, AppliesTheMemberAfterTheOneTheFirstCellShows) {
  const IndentCase& c = GetParam();
  R("A1:A3")->HorizontalAlignment(-4131);
  R("A1")->IndentLevel(c.first);
  R("A2:A3")->IndentLevel(c.others);
  auto cycle = Cycle({1, 2, 3, 4, 0});

  cycle->ApplyAsIndents(R("A1:A3"), c.toggleIndex);

  EXPECT_EQ(vba::CLng(R("A1:A3")->IndentLevel()), c.expected) << c.what;
  // What Excel reads back equals what was applied, so the entries stay.
  EXPECT_EQ(Numbers(cycle->LookFors), (Doubles{1, 2, 3, 4, 0}));
  EXPECT_EQ(Numbers(cycle->Settings), (Doubles{1, 2, 3, 4, 0}));
}

INSTANTIATE_TEST_SUITE_P(Table, IndentStepTest,
                         ::testing::Values(IndentCase{"indent 2 steps to 3", 2, 2, 0, 3},
                                           IndentCase{"indent 4 steps to 0", 4, 4, 0, 0},
                                           IndentCase{"the last member starts again at 1", 0, 0, 0, 1},
                                           IndentCase{"no member shown gives member 1", 7, 7, 0, 1},
                                           IndentCase{"only the first cell decides", 1, 3, 0, 2},
                                           IndentCase{"a chosen member whatever is shown", 1, 1, 3, 3},
                                           IndentCase{"a negative position steps", 2, 2, -1, 3}));

TEST_F(LongToggleTest, MemberPastTheEndChangesNothing) {
  R("A1")->IndentLevel(2);
  auto cycle = Cycle({1, 2, 3, 4, 0});
  cycle->ApplyAsIndents(R("A1"), 6);
  EXPECT_EQ(Indent("A1"), 2);
  EXPECT_EQ(Numbers(cycle->Settings), (Doubles{1, 2, 3, 4, 0}));
  EXPECT_EQ(Numbers(cycle->LookFors), (Doubles{1, 2, 3, 4, 0}));

  auto empty = Cycle({});
  empty->ApplyAsIndents(R("A1"), 0);
  EXPECT_EQ(Indent("A1"), 2);
  EXPECT_EQ(empty->LookFors->Count(), 0);
}

TEST_F(LongToggleTest, SingleMemberIsAlwaysApplied) {
  auto cycle = Cycle({3});
  for (int32_t shown : {0, 3, 5}) {
    R("A1")->IndentLevel(shown);
    cycle->ApplyAsIndents(R("A1"), 0);
    EXPECT_EQ(Indent("A1"), 3) << "shown " << shown;
  }
}

TEST_F(LongToggleTest, EarlierOfTwoEqualEntriesDecides) {
  auto cycle = mTWX::NewLongToggle("Test", 0, List({1, 2, 3, 4}), List({1, 2, 2, 4}));
  R("A1")->IndentLevel(2);
  cycle->ApplyAsIndents(R("A1"), 0);
  EXPECT_EQ(Indent("A1"), 3);
  EXPECT_EQ(Numbers(cycle->LookFors), (Doubles{1, 2, 3, 4}));
}

TEST_F(LongToggleTest, EntriesReadFromAFileAreTexts) {
  // Entries come back from the preferences file as texts; they compare and
  // apply by their numeric value, and one that is no number matches nothing.
  auto cycle = Cycle({"1", "2", "3", "x", "0"});
  R("A1")->IndentLevel(2);
  cycle->ApplyAsIndents(R("A1"), 0);
  EXPECT_EQ(Indent("A1"), 3);
  EXPECT_EQ(vba::CStr(cycle->LookFors->Item(1)), "1");
  EXPECT_TRUE(cycle->LookFors->Item(3).IsNumber());  // relearnt from Excel
  EXPECT_EQ(Numbers(cycle->LookFors)[2], 3);

  R("A1")->IndentLevel(3);
  cycle->ApplyAsIndents(R("A1"), 0);  // member 4 is "x": Excel refuses it
  EXPECT_EQ(Indent("A1"), 3);
  // What the range shows is learnt for member 4 all the same.
  EXPECT_EQ(Numbers(cycle->LookFors)[3], 3);
}

TEST_F(LongToggleTest, RefusedAssignmentStillLearnsWhatTheRangeShows) {
  auto cycle = Cycle({1, 2, 3, 4, 0});
  sheet->Protect();
  cycle->ApplyAsIndents(R("A1"), 0);
  EXPECT_EQ(Indent("A1"), 0);
  EXPECT_EQ(Numbers(cycle->LookFors), (Doubles{0, 2, 3, 4, 0}));
}

TEST_F(LongToggleTest, FailedReadBackLeavesBothListsInStep) {
  // The read of the first cell goes through, the read after applying fails.
  auto cycle = Cycle({1, 2, 3, 4, 0});
  R("A1")->IndentLevel(1);
  vba::faults::Rule rule;
  rule.times = 1;
  rule.skip = 1;
  rule.access = Access::Get;
  vba::faults::Fail("Range", "IndentLevel", rule);
  cycle->ApplyAsIndents(R("A1"), 0);
  EXPECT_EQ(Indent("A1"), 2);
  EXPECT_EQ(Numbers(cycle->Settings), (Doubles{1, 2, 3, 4, 0}));
  EXPECT_EQ(Numbers(cycle->LookFors), (Doubles{1, 2, 3, 4, 0}));
}

TEST_F(LongToggleTest, MemberBeyondTheLookForsIsAppliedButNotLearnt) {
  // A preferences file may hold a LookFors list shorter than Settings.
  auto cycle = mTWX::NewLongToggle("Test", 0, List({1, 2, 3}), List({1, 2}));
  cycle->ApplyAsIndents(R("A1"), 3);
  EXPECT_EQ(Indent("A1"), 3);
  EXPECT_EQ(Numbers(cycle->LookFors), (Doubles{1, 2}));
}

TEST_F(LongToggleTest, FailingListStepKeepsOneEntryPerMember) {
  auto cycle = mTWX::NewLongToggle("Test", 0, List({1, 2, 3}), List({1, 7, 3}));
  for (const char* member : {"Add", "Move"}) {
    vba::faults::Reset();
    vba::faults::FailOnce("ValueList", member);
    cycle->ApplyAsIndents(R("A1"), 2);
    EXPECT_EQ(Numbers(cycle->LookFors), (Doubles{1, 7, 3})) << member;
  }
  vba::faults::Reset();
  cycle->ApplyAsIndents(R("A1"), 2);
  EXPECT_EQ(Numbers(cycle->LookFors), (Doubles{1, 2, 3}));
}

TEST_F(LongToggleTest, RowHeightReadBackThatDiffersIsRecognisedNextTime) {
  // 17.4 px is off Excel's pixel grid: the row gets 17 px, and the cycle
  // learns 17 for member 2.
  auto cycle = Cycle({8, 17.4, 34});
  auto rows = R("A1:B2");

  cycle->ApplyAsRowHeight(rows, 0);  // 17 px shows no member
  EXPECT_DOUBLE_EQ(Height("A1:B2"), 6);
  cycle->ApplyAsRowHeight(rows, 0);
  EXPECT_DOUBLE_EQ(Height("A1:B2"), 12.75);
  EXPECT_EQ(Numbers(cycle->LookFors), (Doubles{8, 17, 34}));
  EXPECT_EQ(Numbers(cycle->Settings), (Doubles{8, 17.4, 34}));
  cycle->ApplyAsRowHeight(rows, 0);
  EXPECT_DOUBLE_EQ(Height("A1:B2"), 25.5);
  cycle->ApplyAsRowHeight(rows, 0);  // the last member starts again
  EXPECT_DOUBLE_EQ(Height("A1:B2"), 6);
}

TEST_F(LongToggleTest, ColumnWidthReadBackThatDiffersIsRecognisedNextTime) {
  auto cycle = Cycle({5, 15, 64.4, 150});
  auto columns = R("A1:B1");
  const double expected[] = {0.42, 1.43, 8.43, 20.71, 0.42};
  for (double width : expected) {
    cycle->ApplyAsColWidth(columns, 0);
    EXPECT_DOUBLE_EQ(Width("A1:B1"), width);
  }
  EXPECT_EQ(Numbers(cycle->LookFors), (Doubles{5, 15, 64, 150}));
}

TEST_F(LongToggleTest, FontColourSteps) {
  constexpr int32_t kBlue = 16711680, kBlack = 0, kRed = 255;
  struct Case {
    const char* what;
    std::optional<int32_t> shown;  // empty: the automatic colour
    int32_t expected;
  } cases[] = {
      {"automatic shows no colour", std::nullopt, kBlue},
      {"blue gets black", kBlue, kBlack},
      {"black (the last member) gets blue", kBlack, kBlue},
      {"a colour of no member gets blue", kRed, kBlue},
  };
  for (const Case& c : cases) {
    R("A1:B1")->ClearFormats();
    if (c.shown) R("A1:B1")->Font()->Color(*c.shown);
    auto cycle = Cycle({kBlue, kBlack});
    cycle->ApplyAsColors(R("A1:B1"), 0);
    EXPECT_EQ(FontColor("A1:B1"), c.expected) << c.what;
  }
}

TEST_F(LongToggleTest, OutOfPaletteColourIsLearntAsThePaletteColour) {
  // (228, 234, 244) shows as palette entry 20, (204, 255, 255).
  const int32_t outside = 228 + 234 * 256 + 244 * 65536;
  const int32_t shown = 204 + 255 * 256 + 255 * 65536;
  auto cycle = Cycle({outside, 0});
  cycle->ApplyAsColors(R("A1"), 0);
  EXPECT_EQ(FontColor("A1"), outside);
  EXPECT_EQ(Numbers(cycle->LookFors), (Doubles{double(shown), 0}));
  cycle->ApplyAsColors(R("A1"), 0);
  EXPECT_EQ(FontColor("A1"), 0);
}

TEST_F(LongToggleTest, ColourStepSelectsTheSelectionAgain) {
  R("C3")->Select();
  auto cycle = Cycle({16711680, 0});
  vba::faults::StartRecording();
  cycle->ApplyAsColors(R("A1"), 0);
  EXPECT_EQ(vba::faults::Calls("Range", "Select"), 1);
  EXPECT_EQ(std::dynamic_pointer_cast<excel::Range>(app->Selection())->Address(), "$C$3");
}

TEST_F(LongToggleTest, CopyOwnsItsLists) {
  auto source = mTWX::NewLongToggle("Widths", 2, List({5, 15, 64}), List({5, 15, 64}));
  auto copy = source->Copy();
  EXPECT_EQ(copy->Name, "Widths");
  EXPECT_EQ(copy->AccessLevel, 2);
  EXPECT_NE(copy->Settings, source->Settings);
  EXPECT_NE(copy->LookFors, source->LookFors);
  EXPECT_EQ(Numbers(copy->LookFors), (Doubles{5, 15, 64}));

  // A step on the copy relearns only the copy's entry.
  R("A1")->IndentLevel(5);
  copy->ApplyAsIndents(R("A1"), 0);
  copy->LookFors->Remove(1);
  copy->LookFors->Add(99);
  copy->Settings->Add(1);
  EXPECT_EQ(Numbers(source->Settings), (Doubles{5, 15, 64}));
  EXPECT_EQ(Numbers(source->LookFors), (Doubles{5, 15, 64}));
}

TEST_F(LongToggleTest, CopyOfShortLookForsIsAsShort) {
  auto source = mTWX::NewLongToggle("Short", 0, List({1, 2, 3}), List({1, 2}));
  auto copy = source->Copy();
  EXPECT_EQ(Numbers(copy->Settings), (Doubles{1, 2, 3}));
  EXPECT_EQ(Numbers(copy->LookFors), (Doubles{1, 2}));

  // LookFors entries beyond Settings are not copied.
  auto longer = mTWX::NewLongToggle("Long", 0, List({1}), List({1, 2}));
  EXPECT_EQ(Numbers(longer->Copy()->LookFors), (Doubles{1}));
}

TEST_F(LongToggleTest, IncludesSetting) {
  auto cycle = Cycle({16711680, 0});
  EXPECT_TRUE(cycle->IncludesSetting(16711680, true));
  EXPECT_TRUE(cycle->IncludesSetting(0, false));
  EXPECT_FALSE(cycle->IncludesSetting(255, true));

  // Relearnt to another value: found among the values read back only by that
  // value, among the chosen ones still by the member.
  cycle->LookFors->Remove(1);
  cycle->LookFors->Add(16711681);
  cycle->LookFors->Move(2, 1);
  EXPECT_FALSE(cycle->IncludesSetting(16711680, true));
  EXPECT_TRUE(cycle->IncludesSetting(16711681, true));
  EXPECT_TRUE(cycle->IncludesSetting(16711680, false));
  EXPECT_FALSE(cycle->IncludesSetting(16711681, false));

  EXPECT_TRUE(Cycle({"255"})->IncludesSetting(255, false));
  EXPECT_FALSE(Cycle({})->IncludesSetting(0, false));
  EXPECT_FALSE(Cycle({})->IncludesSetting(0, true));
}

TEST_F(LongToggleTest, ScreenConversions) {
  auto screen = mTWX::gBaseLib->iScreen();
  EXPECT_DOUBLE_EQ(screen->RowHeightToPixels(12.75), 17);
  EXPECT_DOUBLE_EQ(screen->RowHeightToPixels(15), 20);
  EXPECT_DOUBLE_EQ(screen->PixelsToRowHeight(17), 12.75);
  EXPECT_DOUBLE_EQ(screen->ColumnWidthToPixels(8.43), 64);
  EXPECT_DOUBLE_EQ(screen->ColumnWidthToPixels(1), 12);
  EXPECT_DOUBLE_EQ(screen->ColumnWidthToPixels(0.42), 5);
  EXPECT_DOUBLE_EQ(screen->PixelsToColumnWidth(64), 8.43);
  EXPECT_DOUBLE_EQ(screen->PixelsToColumnWidth(5), 0.42);

  // Every whole pixel count survives a trip through Excel unchanged, so only
  // counts off the grid read back as others.
  for (int px = 0; px <= 400; ++px) {
    R("A1")->RowHeight(screen->PixelsToRowHeight(px));
    R("A1")->ColumnWidth(screen->PixelsToColumnWidth(px));
    EXPECT_DOUBLE_EQ(screen->RowHeightToPixels(Height("A1")), px);
    EXPECT_DOUBLE_EQ(screen->ColumnWidthToPixels(Width("A1")), px);
  }
}

TEST_F(LongToggleTest, FailingScreenServiceMatchesNothing) {
  auto cycle = Cycle({8, 17, 34});
  R("A1")->RowHeight(12.75);  // 17 px, member 2
  vba::faults::FailOnce("TWBaseLib.iScreen", "RowHeightToPixels");
  cycle->ApplyAsRowHeight(R("A1"), 0);
  EXPECT_DOUBLE_EQ(Height("A1"), 6);
}

}  // namespace
