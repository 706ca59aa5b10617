// The global entry object: its About texts word for word, the custom-cycle
// members, and that every member returns normally without the libraries.

#include <gtest/gtest.h>

#include <string>

#include "core/StartupFixture.h"
#include "core/iGlobal.h"
#include "libs/base/iHotKeys.h"
#include "libs/base/iProduct.h"
#include "libs/excel/iAutoColor.h"
#include "model/cStyle.h"
#include "model/cStyleToggle.h"
#include "model/cStyles.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"

namespace {

// The component started as the companion workbook starts it, on a run
// after the first, with one open workbook.
class GlobalTest : public StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    RunBefore();
    book = app->Workbooks()->Add();
    sheet = book->ActiveSheet();
    ASSERT_EQ(Start(), "Velomark");
    settings = mTWX::gSettings;
    shell::ResetMsgBoxes();
  }

  // The one box shown since the last call.
  static shell::MsgBoxRecord OnlyBox() {
    EXPECT_EQ(shell::MsgBoxLog().size(), 1u);
    auto box = shell::MsgBoxLog().empty() ? shell::MsgBoxRecord{} : shell::MsgBoxLog().back();
    shell::ResetMsgBoxes();
    return box;
  }
  // The prompt of the one About box shown, after checking its title and
  // buttons.
  static std::string AboutPrompt(const std::string& topic) {
    auto box = OnlyBox();
    EXPECT_EQ(box.title, "Tallwick Velomark -- " + topic);
    EXPECT_EQ(box.buttons, shell::vbOKOnly | shell::vbInformation);
    return box.prompt;
  }
  static void SetKeys(int32_t macro, const std::string& keys) {
    TWBaseLib::HotKeyDialog dialog;
    keys.empty() ? dialog.ClearKey(macro) : dialog.AssignKey(keys, macro);
    TWBaseLib::iHotKeys::QueueDialog(std::move(dialog));
    mTWX::gBaseLib->iHotKeys()->ShowHotKeyManager();
  }
  static std::string Name(int32_t macro) { return mTWX::gBaseLib->iHotKeys()->MacroName(macro); }

  iGlobal global;
  std::shared_ptr<cUserSettings> settings;
  std::shared_ptr<excel::Workbook> book;
  std::shared_ptr<excel::Worksheet> sheet;
};

constexpr const char* kBreaks = "\r\n\r\n";

TEST_F(GlobalTest, TheTwoFixedAboutTextsAreShownWordForWord) {
  global.AboutVedudAvuvas();
  EXPECT_EQ(AboutPrompt("About DozodIdiduz"),
            std::string("Velomark DozodIdiduz allow you to quickly run through up to ten related formats or settings in "
                        "a given category with the same keystroke.  You have complete control over which settings are "
                        "added to each VedudAvuva and in which order.") +
                kBreaks +
                "For example, you might set up a VedudAvuva to change a cell\xE2\x80\x99s horizontal alignment between "
                "left align, center align, and right align.  The first time you run it, it will left align the cell's "
                "contents.  The next time it will center them.  Then it will right align them.  If it is run yet "
                "again, it will left align the cell contents once again." +
                kBreaks +
                "A large number of DozodIdiduz have already been set up for commonly used categories such as font "
                "color, underlining, centering, borders, and several number format categories.  You can edit these "
                "DozodIdiduz and create new ones according to your needs and preferences." +
                kBreaks +
                "Please look up 'DozodIdiduz' in the Velomark Help available from the main Velomark menu for more "
                "details on setting up your own custom DozodIdiduz.");

  global.AboutTWPaintbrush();
  EXPECT_EQ(AboutPrompt("About TW Paintbrush"),
            std::string("The Tallwick Paintbrush allows you to quickly copy and paste the formatting of a cell without "
                        "affecting the contents of the source cell or the target range.  Aside from being faster and "
                        "more easily accessible than Excel's native Copy/PasteSpecial feature, the TW Paintbrush has "
                        "two significant advantages:") +
                kBreaks +
                "First, the captured (copied) formatting style is retained in memory and is available to be applied "
                "until a new one is captured or selected.  With native Excel Copy/Paste, the copied cell is lost when "
                "you make an entry, insert or delete a row, etc." +
                kBreaks +
                "Secondly, the last 5 captured formatting styles are stored in the Velomark style library for easy "
                "reuse in DozodIdiduz or elsewhere.  Changing the name from the default 'Paintbrush 1', 'Paintbrush 2', "
                "etc., will allow you to retain selected styles in the library indefinitely." +
                kBreaks +
                "Please refer to the Velomark Help available from the main Velomark menu for more details on the TW "
                "Paintbrush or on how to use captured styles throughout the application.");
}

TEST_F(GlobalTest, HidingTextNamesTheCommandsAndTheShortcutOrItsAbsence) {
  struct Case {
    std::string keys, shortcutPart;
  } cases[] = {{"", "shortcut not set"}, {"Ctrl+Alt+G", "'Ctrl+Alt+G'"}};
  for (const auto& c : cases) {
    SetKeys(79, c.keys);
    shell::ResetMsgBoxes();
    global.AboutHidingAndUnhiding();
    EXPECT_EQ(AboutPrompt("About Hiding and Unhiding"),
              std::string("Excel's default method for hiding rows and columns has a major weakness:  It makes the "
                          "hidden selection very difficult to locate.") +
                  kBreaks +
                  "Velomark emphasizes and makes more easily accessible 'grouping' commands that leave a nice record "
                  "of hidden rows and columns." +
                  kBreaks + "Try '" + Name(67) + "' or '" + Name(68) +
                  "' in this menu to get started.  If you have been hiding rows and columns the old way, try '" +
                  Name(79) + "' (" + c.shortcutPart + ") to fix this problem.")
        << c.keys;
  }
}

TEST_F(GlobalTest, TrainingTextPutsTheAddressAfterGoToAndCreditsTheAuthors) {
  SetKeys(89, "Ctrl+Alt+W");
  shell::ResetMsgBoxes();
  const std::string address = mTWX::gBaseLib->iProduct()->GetWebAddress("knowledge_base");
  global.AboutTrainingMenu();
  EXPECT_EQ(AboutPrompt("About the TW Tutorial Menu"),
            "This menu opens files that accompany the Tallwick Knowledge Base training program.  The files are "
            "categorized based on the chapters in the training program.  To work alongside the tutorial, shrink the "
            "size of the Excel screen using the '" +
                Name(89) + "' feature ('Ctrl+Alt+W')." + kBreaks +
                "The Tallwick Knowledge Base is a comprehensive online training resource for financial analysis and "
                "modeling in Excel co-written by its authors and several investment bankers.  Its unique and "
                "interactive learning approach bridges the gap between academic textbooks and real-world, hands-on "
                "experience." +
                kBreaks + "go to " + address + " for information on purchasing or renewing your license.");
}

TEST_F(GlobalTest, AFailedKeyRequestReadsAsNoShortcutAFailedNameShowsNothing) {
  vba::faults::FailOnce("TWBaseLib.iHotKeys", "MacroKeys");
  global.AboutHidingAndUnhiding();
  EXPECT_NE(OnlyBox().prompt.find("(shortcut not set) to fix"), std::string::npos);

  for (const char* member : {"MacroName", "GetWebAddress"}) {
    vba::faults::Reset();
    vba::faults::Fail(member == std::string("MacroName") ? "TWBaseLib.iHotKeys" : "TWBaseLib.iProduct", member);
    global.AboutTrainingMenu();
    EXPECT_TRUE(shell::MsgBoxLog().empty()) << member;
  }
}

TEST_F(GlobalTest, LessonErrorJoinsBothMessagesAroundTheName) {
  for (std::string name : {"Lesson 3.xls", ""}) {
    global.ShowLessonErrMsg(name);
    auto box = OnlyBox();
    EXPECT_EQ(box.prompt, Text(3095) + name + Text(3096));
    EXPECT_EQ(box.buttons, shell::vbOKOnly);
    EXPECT_EQ(box.title, "Tallwick Velomark");
  }
  vba::faults::FailOnce("TWBaseLib.iString", "GetMessage");
  global.ShowLessonErrMsg("x.xls");
  EXPECT_TRUE(shell::MsgBoxLog().empty());
}

TEST_F(GlobalTest, LessonPathEndsWithASeparator) {
  const std::string path = global.LessonPath();
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(path.back() == '/' || path.back() == '\\') << path;
}

TEST_F(GlobalTest, ToggleAutoColorFlipsTheLibrarySwitchNotTheSetting) {
  auto& autoColor = *mTWX::gXLLib->iAutoColor();
  const bool before = autoColor.GetAutoColorOn();
  const bool setting = settings->bAutoColorOn;
  const std::string prefs = ReadFile(PrefsFile());
  global.ToggleAutoColor();
  EXPECT_NE(autoColor.GetAutoColorOn(), before);
  global.ToggleAutoColor();
  EXPECT_EQ(autoColor.GetAutoColorOn(), before);
  EXPECT_EQ(settings->bAutoColorOn, setting);
  EXPECT_EQ(ReadFile(PrefsFile()), prefs);
}

TEST_F(GlobalTest, CustomCycleInfoListsFifteenNamesAndCounts) {
  settings->MyStyleToggle2->Name = "Renamed";
  settings->MyStyleToggle3->Styles = settings->CurrencyStyleToggle->Styles;
  auto info = global.CustomVedudAvuvaInfo();
  ASSERT_TRUE(info.IsArray());
  const auto& outer = info.AsArray();
  ASSERT_EQ(outer.Dimensions(), 1);
  EXPECT_EQ(outer.LBound(), 0);
  EXPECT_EQ(outer.UBound(), 14);
  for (int32_t i = 0; i < 15; ++i) {
    ASSERT_TRUE(outer(i).IsArray()) << i;
    const auto& pair = outer(i).AsArray();
    EXPECT_EQ(pair.LBound(), 0);
    EXPECT_EQ(pair.UBound(), 1);
    EXPECT_EQ(pair(1).Type(), vba::VarType::Long) << i;
  }
  EXPECT_EQ(outer(0).AsArray()(0).AsString(), settings->MyStyleToggle1->Name);
  EXPECT_EQ(outer(1).AsArray()(0).AsString(), "Renamed");
  EXPECT_EQ(outer(2).AsArray()(1).AsLong(), settings->CurrencyStyleToggle->Styles->Count());
}

TEST_F(GlobalTest, CustomCycleInfoWithoutSettingsHasFifteenEmptyElements) {
  mTWX::gSettings = nullptr;
  auto info = global.CustomVedudAvuvaInfo();
  ASSERT_TRUE(info.IsArray());
  ASSERT_EQ(info.AsArray().Size(), 15u);
  for (const auto& element : info.AsArray().Items()) EXPECT_TRUE(element.IsEmpty());
}

TEST_F(GlobalTest, ApplyingACustomCycleMemberActsAsTheStyleItself) {
  auto styles = settings->CurrencyStyleToggle->Styles;
  settings->MyStyleToggle3->Styles = styles;
  const int32_t count = styles->Count();
  ASSERT_GE(count, 2);
  auto expected = sheet->Range("B1");
  styles->Item(2)->Apply(expected);

  auto target = sheet->Range("A1");
  global.ApplyVedudAvuvaStyle(3, 2, target);
  EXPECT_EQ(target->NumberFormat().AsString(), expected->NumberFormat().AsString());

  struct Case {
    int32_t cycle, position;
  } refused[] = {{0, 1}, {16, 1}, {-1, 1}, {3, 0}, {3, -1}, {3, count + 1}, {4, 1}};
  settings->MyStyleToggle4->Styles = std::make_shared<cStyles>();
  for (const auto& c : refused) {
    auto cell = sheet->Range("C1");
    global.ApplyVedudAvuvaStyle(c.cycle, c.position, cell);
    EXPECT_EQ(cell->NumberFormat().AsString(), "General") << c.cycle << "." << c.position;
  }
}

TEST_F(GlobalTest, AfterShutDownEveryMemberReturnsAndOnlyTheFixedTextsShow) {
  mTWX::ResetGlobals();
  global.CreateTWMenus();
  global.TWMenuState();
  global.DeleteTWMenus();
  global.TWUndo();
  global.TWRedo();
  global.SetTWUndo();
  global.ToggleAutoColor();
  global.RunAutoColor();
  global.ToggleToolbar();
  global.ShowHotKeyManager();
  global.ShowAboutTallwick();
  global.ShowHelp();
  global.RunMacro(vba::Variant("20.3"));
  global.RunMacro(vba::Variant(int32_t(16)));
  global.UpdateMenuPopup();
  global.UpdateCurrencyStyleTogglePopup(nullptr);
  global.AboutHidingAndUnhiding();
  global.AboutTrainingMenu();
  global.ShowLessonErrMsg("x.xls");
  global.ApplyVedudAvuvaStyle(1, 1, sheet->Range("A1"));
  EXPECT_TRUE(shell::MsgBoxLog().empty());
  global.AboutVedudAvuvas();
  global.AboutTWPaintbrush();
  EXPECT_EQ(shell::MsgBoxLog().size(), 2u);
}

}  // namespace
