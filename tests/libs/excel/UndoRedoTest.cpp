// The undo service: steps taken around a change, undone newest first and
// redone, with their labels.

#include <string>
#include <vector>

#include "XlLibFixture.h"
#include "libs/excel/iUndoRedo.h"
#include "platform/excel/FormatConditions.h"

namespace {

class UndoRedoTest : public XlLibTest {
 protected:
  // What a change below can alter, cell by cell over the range.
  std::vector<std::string> State(const std::string& a1) {
    std::vector<std::string> out;
    auto range = R(a1);
    for (auto cell : *range)
      out.push_back(vba::CStr(cell->NumberFormat()) + "|" + vba::CStr(cell->Font()->Bold()) + "|" +
                    vba::CStr(cell->Interior()->Color()) + "|" + vba::CStr(cell->Value()) + "|" +
                    vba::CStr(cell->MergeCells()) + "|" + vba::CStr(cell->RowHeight()) + "|" +
                    std::to_string(cell->FormatConditions()->Count()));
    return out;
  }

  // One step that changes formats, values, merges, conditions and sizes.
  void Change(const std::string& a1, const std::string& label) {
    undo.BeginUndoRecord(R(a1), label);
    R(a1)->NumberFormat("0.00%");
    R(a1)->Font()->Bold(true);
    R(a1)->Interior()->Color(65535);
    R(a1)->Value(label);
    R(a1)->Merge();
    R(a1)->RowHeight(30);
    R(a1)->FormatConditions()->Add(excel::xlCellValue, excel::xlGreater, "1");
    undo.EndUndoRecord();
  }

  TWXLLib::iUndoRedo undo;
};

TEST_F(UndoRedoTest, UndoRestoresAndRedoReappliesEachStep) {
  R("B2")->Value(5.0);
  R("B2:C3")->FormatConditions()->Add(excel::xlCellValue, excel::xlLess, "0");
  const auto original = State("A1:D4");
  Change("B2:C3", "First");
  const auto afterFirst = State("A1:D4");
  Change("B3:D4", "Second");
  const auto afterSecond = State("A1:D4");
  ASSERT_NE(afterFirst, original);
  ASSERT_NE(afterSecond, afterFirst);
  EXPECT_EQ(undo.UndoLabels(), (std::vector<std::string>{"First", "Second"}));

  undo.Undo();
  EXPECT_EQ(State("A1:D4"), afterFirst);
  EXPECT_EQ(undo.RedoLabels(), std::vector<std::string>{"Second"});
  undo.Undo();
  EXPECT_EQ(State("A1:D4"), original);
  undo.Undo();  // nothing left: nothing happens
  EXPECT_EQ(State("A1:D4"), original);

  undo.Redo();
  EXPECT_EQ(State("A1:D4"), afterFirst);
  undo.Redo();
  EXPECT_EQ(State("A1:D4"), afterSecond);
  undo.Redo();
  EXPECT_EQ(State("A1:D4"), afterSecond);
  EXPECT_EQ(undo.UndoCount(), 2);
  EXPECT_EQ(undo.RedoCount(), 0);
}

TEST_F(UndoRedoTest, ANewStepDropsTheStepsUndone) {
  Change("A1", "One");
  Change("A2", "Two");
  undo.Undo();
  Change("A3", "Three");
  EXPECT_EQ(undo.UndoLabels(), (std::vector<std::string>{"One", "Three"}));
  EXPECT_EQ(undo.RedoCount(), 0);
  undo.Redo();
  EXPECT_EQ(vba::CStr(R("A2")->Value()), "");
}

TEST_F(UndoRedoTest, EndWithoutBeginIsTolerated) {
  undo.EndUndoRecord();
  EXPECT_EQ(undo.UndoCount(), 0);
  undo.BeginUndoRecord(R("A1"), "Once");
  EXPECT_TRUE(undo.IsRecording());
  undo.EndUndoRecord();
  undo.EndUndoRecord();
  EXPECT_FALSE(undo.IsRecording());
  EXPECT_EQ(undo.UndoLabels(), std::vector<std::string>{"Once"});
}

TEST_F(UndoRedoTest, ABeginWithoutRangeOpensNothing) {
  EXPECT_THROW(undo.BeginUndoRecord(nullptr, "None"), vba::Error);
  EXPECT_FALSE(undo.IsRecording());
  undo.EndUndoRecord();
  EXPECT_EQ(undo.UndoCount(), 0);
}

TEST_F(UndoRedoTest, ASecondBeginClosesTheOpenRecordFirst) {
  undo.BeginUndoRecord(R("A1"), "Outer");
  R("A1")->Value(1.0);
  undo.BeginUndoRecord(R("B1"), "Inner");
  R("B1")->Value(2.0);
  undo.EndUndoRecord();
  EXPECT_EQ(undo.UndoLabels(), (std::vector<std::string>{"Outer", "Inner"}));
  undo.Undo();
  undo.Undo();
  EXPECT_EQ(vba::CStr(R("A1")->Value()), "");
  EXPECT_EQ(vba::CStr(R("B1")->Value()), "");
}

TEST_F(UndoRedoTest, SeveralAreasAndAWholeColumnComeBack) {
  R("A1:A3,C5")->NumberFormat("0.0");
  const auto before = State("A1:C5");
  undo.BeginUndoRecord(R("A1:A3,C5"), "Areas");
  R("A1:A3,C5")->NumberFormat("@");
  undo.EndUndoRecord();
  undo.Undo();
  EXPECT_EQ(State("A1:C5"), before);

  undo.BeginUndoRecord(R("E:E"), "Column");
  R("E:E")->NumberFormat("0%");
  undo.EndUndoRecord();
  undo.Undo();
  EXPECT_EQ(vba::CStr(R("E:E")->NumberFormat()), "General");
  undo.Redo();
  EXPECT_EQ(vba::CStr(R("E:E")->NumberFormat()), "0%");
}

TEST_F(UndoRedoTest, KeepsAsManyStepsAsExcelHasUndoLevels) {
  for (int i = 1; i <= 20; ++i) Change("A" + std::to_string(i), "Step " + std::to_string(i));
  ASSERT_EQ(undo.UndoCount(), 16);
  EXPECT_EQ(undo.UndoLabels().front(), "Step 5");
  for (int i = 0; i < 20; ++i) undo.Undo();
  EXPECT_EQ(vba::CStr(R("A5")->Value()), "");
  EXPECT_EQ(vba::CStr(R("A4")->Value()), "Step 4");  // its step was forgotten
}

TEST_F(UndoRedoTest, RedoPutsBackWhatUndoReplaced) {
  Change("A1", "Made");
  undo.Undo();
  // A change after the undo, outside any step, is what redo goes past.
  R("A1")->Value("Typed");
  undo.Redo();
  EXPECT_EQ(vba::CStr(R("A1")->Value()), "Made");
  undo.Undo();
  EXPECT_EQ(vba::CStr(R("A1")->Value()), "Typed");
}

TEST_F(UndoRedoTest, ARefusedRestoreKeepsTheStep) {
  Change("A1", "Kept");
  vba::faults::FailOnce("Worksheet", "RestoreSnapshot");
  EXPECT_THROW(undo.Undo(), vba::Error);
  EXPECT_EQ(undo.UndoLabels(), std::vector<std::string>{"Kept"});
  undo.Undo();
  EXPECT_EQ(undo.RedoLabels(), std::vector<std::string>{"Kept"});
  EXPECT_EQ(vba::CStr(R("A1")->Value()), "");
}

TEST_F(UndoRedoTest, SetUndoOffersTheNewestStep) {
  undo.SetUndo();
  EXPECT_EQ(undo.UndoOffer(), "");
  Change("A1", "Currency VedudAvuva");
  undo.SetUndo();
  EXPECT_EQ(undo.UndoOffer(), "Undo Currency VedudAvuva");
  undo.Undo();
  EXPECT_EQ(undo.UndoOffer(), "");
}

TEST_F(UndoRedoTest, RegisterKeepsTheCallBackByKey) {
  class CallBack : public vba::Object {
   public:
    std::string TypeName() const override { return "diUndoRedo"; }
  };
  auto first = std::make_shared<CallBack>();
  auto second = std::make_shared<CallBack>();
  undo.Register("VelomarkXL", first);
  EXPECT_EQ(undo.CallBack("VelomarkXL"), first);
  undo.Register("VelomarkXL", second);
  EXPECT_EQ(undo.CallBack("VelomarkXL"), second);
  EXPECT_EQ(undo.CallBack("Other"), nullptr);
}

}  // namespace
