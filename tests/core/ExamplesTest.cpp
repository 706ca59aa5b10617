// The examples workbook: opening or refreshing it, showing a sample, and
// running code only in the component's own workbook.

#include <string>
#include <vector>

#include "core/Examples.h"
#include "core/StartupFixture.h"
#include "platform/excel/DefinedNames.h"
#include "platform/excel/Range.h"
#include "platform/excel/Sheets.h"
#include "platform/vba/Convert.h"
#include "platform/vba/Faults.h"

namespace {

class ExamplesTest : public LibraryFixture {
 protected:
  void SetUp() override {
    LibraryFixture::SetUp();
    own = component + "/Files/Velomark Examples.xls";
    app->Workbooks()->AddFile(own, Fill);
    user = app->Workbooks()->Add();
  }
  // Three sheets; the sample "Rates" on the third.
  static void Fill(const std::shared_ptr<excel::Workbook>& book) {
    book->SheetList().front()->Name("Contents");
    book->InsertSheet(2, "Cycles");
    book->InsertSheet(3, "Rates");
    book->Names()->Add(vba::Variant("btw.velomark.Rates.start.etw"), vba::Variant("='Rates'!$B$2:$C$4"));
    for (const char* macro : {"mPublic.Init", "mPublic.UpdateWorkbook"})
      book->AddMacro(macro, [](const std::vector<vba::Variant>&) { return vba::Variant(); });
  }
  std::vector<std::string> Runs() const {
    std::vector<std::string> runs;
    for (const auto& run : app->MacroRuns())
      runs.push_back(run.macro + (run.args.empty() ? "" : "(" + vba::CStr(run.args[0]) + ")"));
    return runs;
  }
  std::shared_ptr<excel::Workbook> Examples() const {
    for (const auto& b : app->Workbooks()->List())
      if (b->Name() == mTWX::kExamplesFile) return b;
    return nullptr;
  }
  static int64_t Opens() { return vba::faults::Calls("Workbooks", "Open"); }

  std::string own;
  std::shared_ptr<excel::Workbook> user;
};

TEST_F(ExamplesTest, AClosedWorkbookIsOpenedFromTheFilesFolderWithItsSecondSheetActive) {
  vba::faults::StartRecording();
  mTWX::ShowExamples("");
  auto book = Examples();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(Opens(), 1);
  EXPECT_EQ(book->Path(), component + "/Files");
  EXPECT_EQ(app->ActiveWorkbook(), book);
  EXPECT_EQ(book->ActiveSheet()->Name(), "Cycles");
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(ExamplesTest, AnOpenWorkbookIsNotOpenedAgain) {
  mTWX::ShowExamples("");
  auto book = Examples();
  book->SheetList()[2]->Activate();
  user->Activate();
  vba::faults::StartRecording();
  mTWX::ShowExamples("");
  EXPECT_EQ(Opens(), 0);
  EXPECT_EQ(app->Workbooks()->Count(), 2);
  EXPECT_EQ(app->ActiveWorkbook(), book);
  EXPECT_EQ(book->ActiveSheet()->Name(), "Cycles");
}

TEST_F(ExamplesTest, ASampleNameSelectsItsRangeOnItsSheet) {
  mTWX::ShowExamples("Rates");
  auto book = Examples();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->ActiveSheet()->Name(), "Rates");
  auto selection = std::dynamic_pointer_cast<excel::Range>(app->Selection());
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(selection->Address(), "$B$2:$C$4");

  // A name the workbook does not define selects nothing and says nothing.
  book->SheetList()[0]->Activate();
  mTWX::ShowExamples("Nowhere");
  EXPECT_EQ(book->ActiveSheet()->Name(), "Contents");
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(ExamplesTest, AMissingFileIsReportedOnceAndNothingIsSelected) {
  app->Workbooks()->RemoveFile(own);
  user->ActiveSheet()->Range("C3")->Select();
  mTWX::ShowExamples("Rates");
  EXPECT_EQ(Prompts(), std::vector<std::string>{Text(3024) + "Velomark Examples.xls" + Text(3025)});
  EXPECT_EQ(shell::MsgBoxLog()[0].buttons, shell::vbOKOnly);
  EXPECT_EQ(shell::MsgBoxLog()[0].title, "Tallwick Velomark");
  EXPECT_EQ(std::dynamic_pointer_cast<excel::Range>(app->Selection())->Address(), "$C$3");
}

TEST_F(ExamplesTest, UpdatingNeverOpensTheWorkbook) {
  vba::faults::StartRecording();
  mTWX::UpdateExamplesWorkbook(true);
  EXPECT_EQ(Opens(), 0);
  EXPECT_EQ(Examples(), nullptr);
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(ExamplesTest, OpeningRunsInitAndAnOpenWorkbookIsUpdated) {
  mTWX::ShowExamples("");
  mTWX::ShowExamples("");
  mTWX::UpdateExamplesWorkbook(true);
  EXPECT_EQ(Runs(), (std::vector<std::string>{"'Velomark Examples.xls'!mPublic.Init",
                                              "'Velomark Examples.xls'!mPublic.UpdateWorkbook",
                                              "'Velomark Examples.xls'!mPublic.UpdateWorkbook(True)"}));
}

TEST_F(ExamplesTest, AFailingMacroIsSkippedAndTheSheetStillShows) {
  vba::faults::FailOnce("Application", "Run");
  mTWX::ShowExamples("");
  ASSERT_NE(Examples(), nullptr);
  EXPECT_EQ(Examples()->ActiveSheet()->Name(), "Cycles");
  EXPECT_TRUE(Runs().empty());
}

TEST_F(ExamplesTest, AWorkbookOfTheSameNameFromElsewhereRunsNothingAndIsReported) {
  const std::string other = root + "/Downloads/Velomark Examples.xls";
  app->Workbooks()->AddFile(other, Fill);
  auto stranger = app->Workbooks()->Open(other);
  stranger->SheetList()[0]->Activate();
  mTWX::ShowExamples("");
  EXPECT_EQ(Prompts(), std::vector<std::string>{Text(3024) + "Velomark Examples.xls" + Text(3025)});
  EXPECT_EQ(stranger->ActiveSheet()->Name(), "Contents");
  mTWX::ShowExamples("Rates");
  mTWX::UpdateExamplesWorkbook(false);
  EXPECT_EQ(stranger->ActiveSheet()->Name(), "Contents");
  EXPECT_EQ(app->Workbooks()->Count(), 2);
  EXPECT_TRUE(Runs().empty());
}

}  // namespace
