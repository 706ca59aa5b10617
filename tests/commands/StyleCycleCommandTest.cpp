// The style cycle commands run through the dispatcher: stepping, undo steps,
// the rule on large selections, conditional formats, Binary and Center.

#include <set>
#include <string>
#include <vector>

#include "CommandFixture.h"
#include "platform/excel/Font.h"
#include "platform/excel/Interior.h"

namespace {

class StyleCycleCommandTest : public CommandFixture {
 protected:
  // What a cycle step can change on each cell of the range, cell by cell.
  std::vector<std::string> Formats(const std::string& a1) {
    std::vector<std::string> out;
    auto range = R(a1);
    for (auto cell : *range) {
      out.push_back(vba::CStr(cell->NumberFormat()) + "|" + vba::CStr(cell->Font()->Name()) + "|" +
                    vba::CStr(cell->Font()->Bold()) + "|" + vba::CStr(cell->Font()->Underline()) + "|" +
                    vba::CStr(cell->Font()->Color()) + "|" + vba::CStr(cell->Interior()->Color()) + "|" +
                    vba::CStr(cell->HorizontalAlignment()));
    }
    return out;
  }

  const std::string kSelection = "B2:C4";  // 3 rows, 2 columns
};

TEST_F(StyleCycleCommandTest, CurrencyWalksItsTenMembersOneUndoStepEach) {
  const cStyleToggle& currency = *settings->CurrencyStyleToggle;
  ASSERT_EQ(currency.Styles->Count(), 10);
  R("B2:C4")->Value(1234.5);

  std::vector<std::vector<std::string>> states = {Formats(kSelection)};
  for (int32_t member = 1; member <= 10; ++member) {
    SCOPED_TRACE(member);
    EXPECT_TRUE(RunOn(kSelection, int32_t(20)));
    auto selection = R(kSelection);
    for (auto cell : *selection) EXPECT_TRUE(currency.Styles->At(member)->IsApplied(cell));
    EXPECT_EQ(Shown(currency, R(kSelection)).front(), member);
    states.push_back(Formats(kSelection));
  }
  // One more press starts again.
  EXPECT_TRUE(RunOn(kSelection, int32_t(20)));
  EXPECT_EQ(Formats(kSelection), states[1]);

  ASSERT_EQ(Undo().UndoCount(), 11);
  for (const std::string& label : Undo().UndoLabels()) EXPECT_EQ(label, "Currency VedudAvuva");

  // Undo goes back one press at a time, redo forward again.
  Undo().Undo();
  EXPECT_EQ(Formats(kSelection), states[10]);
  for (int32_t k = 9; k >= 0; --k) {
    Undo().Undo();
    EXPECT_EQ(Formats(kSelection), states[size_t(k)]) << k;
  }
  EXPECT_EQ(Undo().UndoCount(), 0);
  for (int32_t k = 1; k <= 10; ++k) {
    Undo().Redo();
    EXPECT_EQ(Formats(kSelection), states[size_t(k)]) << k;
  }
  EXPECT_EQ(vba::CDbl(R("C4")->Value()), 1234.5);
}

TEST_F(StyleCycleCommandTest, ChosenMemberThenNextStartsAgain) {
  const cStyleToggle& currency = *settings->CurrencyStyleToggle;
  EXPECT_TRUE(RunOn(kSelection, "20.10"));
  EXPECT_TRUE(currency.Styles->At(10)->IsApplied(R(kSelection)));
  EXPECT_TRUE(RunOn(kSelection, int32_t(20)));
  EXPECT_EQ(Shown(currency, R(kSelection)), std::vector<int32_t>{1});
  EXPECT_EQ(Undo().UndoCount(), 2);
}

TEST_F(StyleCycleCommandTest, AWholeColumnStepsAndUndoesLikeAnyRange) {
  const cStyleToggle& currency = *settings->CurrencyStyleToggle;
  RunOn("D:D", "20.4");
  EXPECT_TRUE(currency.Styles->At(4)->IsApplied(R("D1048576")));
  RunOn("D:D", int32_t(20));
  EXPECT_TRUE(currency.Styles->At(5)->IsApplied(R("D1")));
  Undo().Undo();
  EXPECT_TRUE(currency.Styles->At(4)->IsApplied(R("D70000")));
  Undo().Undo();
  EXPECT_EQ(vba::CStr(R("D:D")->NumberFormat()), "General");
}

TEST_F(StyleCycleCommandTest, UndoLabelFollowsTheManagersName) {
  HotKeys().SetMacroName(20, "Money");
  HotKeys().ApplyMacroNames();
  RunOn("A1", int32_t(20));
  EXPECT_EQ(Undo().UndoLabels(), std::vector<std::string>{"Money"});
}

TEST_F(StyleCycleCommandTest, WhichCommandsRecordAnUndoStep) {
  const std::set<int32_t> without = {26, 27, 28, 29, 30};
  for (int32_t index = 19; index <= 45; ++index) {
    SCOPED_TRACE(index);
    const int32_t before = Undo().UndoCount();
    RunOn("D5:E6", index);
    EXPECT_EQ(Undo().UndoCount(), before + (without.count(index) ? 0 : 1));
    if (!without.count(index)) {
      EXPECT_EQ(Undo().UndoLabels().back(), HotKeys().MacroName(index));
      Undo().Undo();  // room for the next: the service keeps only Excel's undo levels
    }
  }
}

TEST_F(StyleCycleCommandTest, ScreenUpdatingRuleAtNineAndTenCells) {
  struct Case {
    int32_t index;
    std::string cells;
    bool offBefore;
    std::vector<std::string> log;
    bool after;
  };
  const std::vector<std::string> offOn = {"ScreenUpdating=False", "ScreenUpdating=True"};
  const std::vector<Case> cases = {
      {29, "A1:C3", false, {}, true},     {29, "A1:B5", false, offOn, true},   {31, "A1:C3", false, {}, true},
      {31, "A1:B5", false, offOn, true},  {45, "A1:J1", false, offOn, true},   {29, "A1:C3", true, {}, false},
      {31, "A1:B5", true, offOn, true},   {20, "A1:B5", false, {}, true},      {26, "A1:J10", false, {}, true},
      // Two areas count together; a whole column is many cells.
      {29, "A1:C3,E1", false, offOn, true}, {31, "C:C", false, offOn, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " on " + c.cells);
    app->ScreenUpdating(!c.offBefore);
    app->ClearChangeLog();
    RunOn(c.cells, c.index);
    EXPECT_EQ(app->ChangeLog(), c.log);
    EXPECT_EQ(app->ScreenUpdating(), c.after);
  }
}

TEST_F(StyleCycleCommandTest, BinaryLeavesExactlyItsThreeFormats) {
  AddCondition("A1:B3");
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    RunOn("A1:B3", int32_t(24));
    auto conditions = R("A1:B3")->FormatConditions();
    ASSERT_EQ(conditions->Count(), 3);
    struct Expected {
      int32_t op;
      std::string formula1;
    };
    const std::vector<Expected> expected = {{excel::xlGreater, "=1"}, {excel::xlBetween, "=0.00001"},
                                            {excel::xlLess, "=0"}};
    for (int32_t n = 1; n <= 3; ++n) {
      auto condition = conditions->Item(n);
      EXPECT_EQ(vba::CLng(condition->Type()), excel::xlCellValue);
      EXPECT_EQ(vba::CLng(condition->Operator()), expected[size_t(n - 1)].op);
      EXPECT_EQ(vba::CStr(condition->Formula1()), expected[size_t(n - 1)].formula1);
      EXPECT_EQ(vba::CLng(condition->Font()->Color()), 255);
    }
    EXPECT_EQ(vba::CStr(conditions->Item(2)->Formula2()), "=.99999");
  }
}

TEST_F(StyleCycleCommandTest, AnotherCycleRemovesBinarysFormats) {
  RunOn("A1:B3", int32_t(24));
  RunOn("A1:B3", int32_t(19));
  EXPECT_EQ(ConditionCount("A1:B3"), 0);
}

TEST_F(StyleCycleCommandTest, MemberPastTheEndAppliesNothingButDeletesFormats) {
  for (const auto& [id, conditionsLeft] : std::vector<std::pair<std::string, int32_t>>{
           {"20.11", 0}, {"19.99", 0}, {"31.8", 0}, {"24.7", 3}, {"36", 0}, {"36.1", 0}}) {
    SCOPED_TRACE(id);
    R("A1:B2")->ClearFormats();
    R("A1:B2")->FormatConditions()->Delete();
    AddCondition("A1:B2");
    const auto before = Formats("A1:B2");
    const int32_t steps = Undo().UndoCount();
    RunOn("A1:B2", id);
    EXPECT_EQ(Formats("A1:B2"), before);
    EXPECT_EQ(ConditionCount("A1:B2"), conditionsLeft);
    EXPECT_EQ(Undo().UndoCount(), steps + 1);
  }
}

TEST_F(StyleCycleCommandTest, CenterUnmergesEvenWhenNothingIsApplied) {
  R("B2:C3")->Merge();
  RunOn("A1:D4", "26.9");
  EXPECT_EQ(R("B2:C3")->MergeCells().AsBool(), false);
  R("B2:C3")->Merge();
  RunOn("A1:D4", int32_t(26));
  EXPECT_EQ(R("B2:C3")->MergeCells().AsBool(), false);
  EXPECT_EQ(Shown(*settings->CenterStyleToggle, R("A1:D4")), std::vector<int32_t>{1});
  EXPECT_EQ(Undo().UndoCount(), 0);
}

TEST_F(StyleCycleCommandTest, UndoOfBinaryBringsTheOldFormatsBack) {
  AddCondition("A1:A2");
  RunOn("A1:A2", int32_t(24));
  Undo().Undo();
  ASSERT_EQ(ConditionCount("A1:A2"), 1);
  EXPECT_EQ(vba::CLng(R("A1:A2")->FormatConditions()->Item(1)->Operator()), excel::xlEqual);
  Undo().Redo();
  EXPECT_EQ(ConditionCount("A1:A2"), 3);
}

}  // namespace
