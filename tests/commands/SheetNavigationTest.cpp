// The sheet commands through the dispatcher: 13 next, 14 previous, 91 first
// and 92 last, over worksheets and chart sheets, hidden and very hidden.

#include <memory>
#include <string>
#include <vector>

#include "commands/CommandFixture.h"
#include "commands/SheetNavigation.h"
#include "platform/excel/Chart.h"

namespace {

class SheetNavigationTest : public CommandFixture {
 protected:
  // Tabs in order from a plan: "S" a worksheet, "C" a chart sheet; "h"
  // hidden, "v" very hidden after the letter. Tab 1 is the Sheet1 every
  // book starts with.
  void Build(const std::vector<std::string>& plan) {
    for (size_t i = 1; i < plan.size(); ++i) {
      const std::string name = "T" + std::to_string(i + 1);
      if (plan[i][0] == 'C')
        book->InsertChart(i + 1, name);
      else
        book->InsertSheet(book->SheetList().size() + 1, name);
    }
    sheet->Name("T1");
    sheet->Activate();
    for (size_t i = 0; i < plan.size(); ++i)
      if (plan[i].size() > 1) SetVisible(int32_t(i + 1), plan[i][1] == 'h' ? 0 : 2);
  }

  void SetVisible(int32_t tab, int32_t visible) {
    auto object = book->Sheets()->ItemObject(tab);
    if (auto ws = std::dynamic_pointer_cast<excel::Worksheet>(object)) ws->Visible(visible);
    if (auto chart = std::dynamic_pointer_cast<excel::Chart>(object)) chart->Visible(visible);
  }

  void Activate(const std::string& name) {
    auto object = book->Sheets()->ItemObject(name);
    if (auto ws = std::dynamic_pointer_cast<excel::Worksheet>(object)) ws->Activate();
    if (auto chart = std::dynamic_pointer_cast<excel::Chart>(object)) chart->Activate();
  }

  std::string Active() const {
    if (auto chart = book->ActiveChart()) return chart->Name();
    return mTWX::gXLApp->ActiveSheet()->Name();
  }
};

struct Move {
  std::string from;
  int32_t macro;
  std::string to;
};

// T1, T2 hidden, T3 a chart, T4 very hidden, T5.
TEST_F(SheetNavigationTest, NextAndPreviousPassHiddenSheetsStopAtChartsAndWrap) {
  Build({"S", "Sh", "C", "Sv", "S"});
  const Move moves[] = {
      {"T1", 13, "T3"}, {"T3", 13, "T5"}, {"T5", 13, "T1"},  // wraps from the last
      {"T1", 14, "T5"}, {"T5", 14, "T3"}, {"T3", 14, "T1"},  // wraps from the first
      {"T1", 91, "T1"}, {"T3", 91, "T1"}, {"T3", 92, "T5"}, {"T1", 92, "T5"},
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(move.from + " " + std::to_string(move.macro));
    Activate(move.from);
    EXPECT_TRUE(Run(move.macro));
    EXPECT_EQ(Active(), move.to);
  }
  EXPECT_EQ(Undo().UndoCount(), 0);
}

// A chart first and last, hidden worksheets at both ends of the worksheets.
TEST_F(SheetNavigationTest, FirstAndLastTakeOnlyVisibleWorksheets) {
  Build({"Sh", "C", "S", "S", "Sv", "C"});
  for (const std::string from : {"T2", "T3", "T4", "T6"}) {
    SCOPED_TRACE(from);
    Activate(from);
    EXPECT_TRUE(Run(91));
    EXPECT_EQ(Active(), "T3");
    Activate(from);
    EXPECT_TRUE(Run(92));
    EXPECT_EQ(Active(), "T4");
  }
}

TEST_F(SheetNavigationTest, TheOnlyVisibleSheetStaysActive) {
  Build({"S", "Sh", "Cv", "Sh"});
  for (int32_t macro : {13, 14, 91, 92}) {
    SCOPED_TRACE(macro);
    EXPECT_TRUE(Run(macro));
    EXPECT_EQ(Active(), "T1");
  }
}

TEST_F(SheetNavigationTest, AChartAloneIsNeverFirstOrLast) {
  Build({"S", "C"});
  Activate("T2");
  sheet->Visible(0);
  EXPECT_TRUE(Run(13));
  EXPECT_EQ(Active(), "T2");
  EXPECT_TRUE(Run(91));
  EXPECT_TRUE(Run(92));
  EXPECT_EQ(Active(), "T2");
}

TEST_F(SheetNavigationTest, WithNoWorkbookOpenNothingHappens) {
  book->Close();
  ASSERT_EQ(mTWX::gXLApp->ActiveWorkbook(), nullptr);
  mMacros::GoToNextSheet();
  mMacros::GoToPreviousSheet();
  mMacros::GoToFirstSheet();
  mMacros::GoToLastSheet();
  EXPECT_EQ(mTWX::gXLApp->ActiveWorkbook(), nullptr);
}

}  // namespace
