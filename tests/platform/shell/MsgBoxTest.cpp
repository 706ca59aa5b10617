#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/shell/ComponentFolder.h"
#include "platform/shell/MsgBox.h"
#include "platform/vba/Error.h"
#include "platform/vba/Faults.h"

namespace {

using namespace shell;

class MsgBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetMsgBoxes(); }
  void TearDown() override { ResetMsgBoxes(); }
  vba::faults::Scope faults_;
};

TEST_F(MsgBoxTest, UnansweredBoxTakesItsDefaultButton) {
  struct Case {
    int32_t buttons;
    int32_t answer;
  };
  const Case cases[] = {
      {vbOKOnly, vbOK},
      {vbOKCancel, vbOK},
      {vbOKCancel + vbDefaultButton2, vbCancel},
      {vbYesNo + vbQuestion, vbYes},
      {vbYesNo + vbQuestion + vbDefaultButton2, vbNo},
      {vbYesNoCancel + vbDefaultButton3, vbCancel},
      {vbAbortRetryIgnore + vbDefaultButton2, vbRetry},
      {vbAbortRetryIgnore + vbDefaultButton3 + vbCritical, vbIgnore},
      {vbRetryCancel + vbDefaultButton2, vbCancel},
      // A default the box lacks falls back to its first button.
      {vbOKOnly + vbDefaultButton3, vbOK},
      {vbYesNo + vbDefaultButton3, vbYes},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MsgBox("?", c.buttons), c.answer) << "buttons " << c.buttons;
  }
  EXPECT_EQ(MsgBoxLog().size(), std::size(cases));
}

TEST_F(MsgBoxTest, QueuedAnswersComeFirstInOrderThenTheHandlerThenTheDefault) {
  QueueAnswer(vbNo);
  QueueAnswer(vbCancel);
  int asked = 0;
  SetMsgBoxHandler([&](const std::string&, int32_t, const std::string&) {
    ++asked;
    return vbRetry;
  });
  EXPECT_EQ(MsgBox("one", vbYesNo), vbNo);
  EXPECT_EQ(MsgBox("two", vbOKCancel), vbCancel);
  EXPECT_EQ(MsgBox("three", vbRetryCancel), vbRetry);
  EXPECT_EQ(asked, 1);
  SetMsgBoxHandler(nullptr);
  EXPECT_EQ(MsgBox("four", vbRetryCancel), vbRetry);
  EXPECT_EQ(QueuedAnswers(), 0u);
}

TEST_F(MsgBoxTest, LogKeepsPromptButtonsTitleAndAnswerOfEveryBox) {
  QueueAnswer(vbYes);
  MsgBox("Delete it?", vbYesNo + vbQuestion, "Tallwick Velomark");
  MsgBox("Done.");
  ASSERT_EQ(MsgBoxLog().size(), 2u);
  const auto& first = MsgBoxLog()[0];
  EXPECT_EQ(first.prompt, "Delete it?");
  EXPECT_EQ(first.buttons, vbYesNo + vbQuestion);
  EXPECT_EQ(first.title, "Tallwick Velomark");
  EXPECT_EQ(first.answer, vbYes);
  EXPECT_EQ(MsgBoxLog()[1].title, "");
  EXPECT_EQ(MsgBoxLog()[1].answer, vbOK);
}

TEST_F(MsgBoxTest, AnAnswerTheBoxDoesNotOfferIsAScriptFault) {
  QueueAnswer(vbYes);
  EXPECT_THROW(MsgBox("Saved.", vbOKOnly), std::logic_error);
  SetMsgBoxHandler([](const std::string&, int32_t, const std::string&) { return vbAbort; });
  EXPECT_THROW(MsgBox("Continue?", vbYesNo), std::logic_error);
  EXPECT_TRUE(MsgBoxLog().empty());
}

TEST_F(MsgBoxTest, AnUnknownButtonGroupRaisesInvalidProcedureCall) {
  try {
    MsgBox("?", 6);
    FAIL() << "no error";
  } catch (const vba::Error& e) {
    EXPECT_EQ(e.Number(), vba::err::InvalidProcedureCall);
  }
  EXPECT_TRUE(MsgBoxLog().empty());
}

TEST_F(MsgBoxTest, FaultsReachTheBox) {
  vba::faults::FailOnce("Shell", "MsgBox");
  EXPECT_THROW(MsgBox("x"), vba::Error);
  vba::faults::ReturnNothing("Shell", "MsgBox", 1);
  QueueAnswer(vbOK);
  EXPECT_EQ(MsgBox("x"), 0);
  EXPECT_EQ(QueuedAnswers(), 1u);
  EXPECT_TRUE(MsgBoxLog().empty());
}

TEST(ComponentFolder, DefaultsToTheProgramsFolderAndCanBeSet) {
  SetComponentFolder("");
  std::string program = ComponentFolder();
  EXPECT_FALSE(program.empty());
  EXPECT_NE(program.back(), '/');
  SetComponentFolder("/opt/velomark/");
  EXPECT_EQ(ComponentFolder(), "/opt/velomark");
  SetComponentFolder("");
  EXPECT_EQ(ComponentFolder(), program);
}

}  // namespace
