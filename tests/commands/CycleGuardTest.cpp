// What all 36 cycle commands do without a range to work on.

#include <string>
#include <vector>

#include "CommandFixture.h"
#include "core/MacroTable.h"
#include "platform/excel/Font.h"

namespace {

// A drawing object on the sheet: a selection that is not a range.
class Drawing : public vba::Object {
 public:
  std::string TypeName() const override { return "Rectangle"; }
};

class CycleGuardTest : public CommandFixture {};

TEST_F(CycleGuardTest, NonRangeSelectionRunsNothingAndOpensNoUndoStep) {
  AddCondition("A1:B2");
  R("A1:B2")->Merge();
  const auto heightBefore = R("A1")->RowHeight();
  const auto widthBefore = R("A1")->ColumnWidth();
  R("A1:B2")->Select();
  app->SetSelection(std::make_shared<Drawing>());
  vba::faults::StartRecording();
  for (const CycleRow& row : CycleRows()) {
    SCOPED_TRACE(row.macroIndex);
    app->ClearChangeLog();
    EXPECT_TRUE(Run(row.macroIndex));
    EXPECT_TRUE(Run(std::to_string(row.macroIndex) + ".1"));
    EXPECT_TRUE(app->ChangeLog().empty());
  }
  EXPECT_EQ(Undo().UndoCount(), 0);
  EXPECT_FALSE(Undo().IsRecording());
  EXPECT_EQ(vba::faults::Calls("TWXLLib.iUndoRedo", "BeginUndoRecord"), 0);
  // The commands with an undo step still close it.
  EXPECT_EQ(vba::faults::Calls("TWXLLib.iUndoRedo", "EndUndoRecord"), 2 * 27);
  EXPECT_EQ(ConditionCount("A1:B2"), 1);
  EXPECT_EQ(R("A1:B2")->MergeCells().AsBool(), true);
  EXPECT_EQ(vba::CStr(R("A1")->NumberFormat()), "General");
  EXPECT_EQ(vba::CLng(R("A1")->Font()->ColorIndex()), -4105);
  EXPECT_EQ(vba::CLng(R("A1")->IndentLevel()), 0);
  EXPECT_EQ(vba::CDbl(R("A1")->RowHeight()), vba::CDbl(heightBefore));
  EXPECT_EQ(vba::CDbl(R("A1")->ColumnWidth()), vba::CDbl(widthBefore));
}

TEST_F(CycleGuardTest, WithoutSelectionNoCommandCallsAnything) {
  book->Close();
  ASSERT_EQ(app->Selection(), nullptr);
  vba::faults::StartRecording();
  for (const CycleRow& row : CycleRows()) {
    SCOPED_TRACE(row.macroIndex);
    mTWX::MacroTable()[size_t(row.macroIndex)].runWith(0);
    mTWX::MacroTable()[size_t(row.macroIndex)].runWith(2);
  }
  EXPECT_EQ(Undo().UndoCount(), 0);
  EXPECT_EQ(vba::faults::Calls("TWBaseLib.iHotKeys", "MacroName"), 0);
  EXPECT_EQ(vba::faults::Calls("TWXLLib.iUndoRedo", "EndUndoRecord"), 0);
  EXPECT_TRUE(app->ChangeLog().empty());
}

}  // namespace
