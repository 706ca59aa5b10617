// The two call-back classes the libraries call the component through.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/StartupFixture.h"
#include "core/diHotKeys.h"
#include "core/diUndoRedo.h"
#include "libs/excel/iAutoColor.h"
#include "model/cLongToggle.h"
#include "model/cStyle.h"
#include "model/cStyleToggle.h"
#include "model/cStyles.h"
#include "platform/excel/Font.h"
#include "platform/excel/Range.h"
#include "platform/vba/ValueList.h"

namespace {

class CallBackTest : public LibraryFixture {
 protected:
  void SetUp() override {
    LibraryFixture::SetUp();
    book = app->Workbooks()->Add();
    sheet = book->ActiveSheet();
  }
  std::shared_ptr<excel::Range> R(const char* a1) const { return sheet->Range(a1); }
  int SignalCount() const { return int(base->iProduct()->MacroRunSignals().size()); }

  diHotKeys hotKeys;
  diUndoRedo undoRedo;
  std::shared_ptr<excel::Workbook> book;
  std::shared_ptr<excel::Worksheet> sheet;
};

TEST_F(CallBackTest, BothNameTheProduct) {
  EXPECT_EQ(hotKeys.TWProductName(), "Velomark");
  EXPECT_EQ(undoRedo.TWProductName(), "Velomark");
}

TEST_F(CallBackTest, AHotKeyRunsTheDispatcherWithTheWholeIndex) {
  R("A1:B2")->Select();
  EXPECT_TRUE(hotKeys.RunMacro(20));
  EXPECT_TRUE(settings->CurrencyStyleToggle->Styles->At(1)->IsApplied(R("B2")));
  EXPECT_EQ(SignalCount(), 2);

  EXPECT_TRUE(hotKeys.RunMacro(150));
  EXPECT_EQ(SignalCount(), 4);

  app->SetReady(false);
  R("C1")->Select();
  EXPECT_FALSE(hotKeys.RunMacro(20));
  EXPECT_EQ(R("C1")->NumberFormat().AsString(), "General");
  EXPECT_EQ(SignalCount(), 4);
}

TEST_F(CallBackTest, TheSamplesFileLiesInTheFilesFolder) {
  EXPECT_EQ(hotKeys.SamplesFileFullName(), component + "/Files/Velomark Examples.xls");
}

TEST_F(CallBackTest, CtrlEnterSettingsReachAutoColorUnchanged) {
  auto& autoColor = *xl->iAutoColor();
  struct Case {
    std::function<void()> call;
    bool ctrlEnter, ctrlShiftEnter;
  };
  const std::vector<Case> cases = {
      {[&] { hotKeys.UpdateCtrlEnter(false, true); }, false, true},
      {[&] { hotKeys.UpdateCtrlEnter(); }, true, false},
      {[&] { hotKeys.UpdateCtrlEnter(false); }, false, false},
  };
  for (const auto& c : cases) {
    c.call();
    EXPECT_EQ(autoColor.CtrlEnter(), c.ctrlEnter);
    EXPECT_EQ(autoColor.CtrlShiftEnter(), c.ctrlShiftEnter);
  }
}

TEST_F(CallBackTest, TheKeyTablesAreShownUnderTheProductsTitle) {
  vba::Array table(0, 1, 0, 1);
  table(0, 0) = "Hot Key";
  table(0, 1) = "Command";
  table(1, 0) = "Ctrl+Shift+4";
  table(1, 1) = "Currency VedudAvuva";
  vba::Variant keys = table;
  hotKeys.DisplayKeyArray(keys);
  auto shown = app->ActiveWorkbook();
  ASSERT_NE(shown, book);
  auto list = shown->ActiveSheet();
  EXPECT_EQ(list->Name(), "Keys");
  EXPECT_EQ(list->Range("A1")->Value().AsString(), "Tallwick Velomark");
  EXPECT_EQ(list->Range("A3")->Value().AsString(), "Hot Key");
  EXPECT_TRUE(list->Range("A3:B3")->Font()->Bold().AsBool());
  EXPECT_EQ(list->Range("B4")->Value().AsString(), "Currency VedudAvuva");
  // The array stays as the manager gave it.
  EXPECT_EQ(keys.AsArray()(1, 0).AsString(), "Ctrl+Shift+4");

  vba::Variant rows = vba::Array(0, 0);
  rows.AsArray()(0) = vba::Array(0, 1);
  hotKeys.DisplayMacroArray(rows);
  EXPECT_EQ(app->ActiveWorkbook()->ActiveSheet()->Name(), "Commands");
  hotKeys.DisplayHotKeyArray(rows);
  EXPECT_EQ(app->ActiveWorkbook()->ActiveSheet()->Name(), "Hot Keys");

  // Without the Excel library nothing is shown, and nothing is raised.
  const int32_t open = app->Workbooks()->Count();
  mTWX::gXLLib = nullptr;
  hotKeys.DisplayKeyArray(keys);
  EXPECT_EQ(app->Workbooks()->Count(), open);
}

TEST_F(CallBackTest, DoNotAutoColorLooksOnlyAtTheFirstColourCycleOfTheLibrarysName) {
  const std::string spared = xl->iAutoColor()->GetNoAutoColorToggleName();
  constexpr int32_t kOrange = 0x0099FF;
  constexpr int32_t kTeal = 0x808000;
  auto lists = [](cLongToggle& cycle, std::vector<int32_t> settingsList, std::vector<int32_t> lookFors) {
    cycle.Settings = std::make_shared<vba::ValueList>();
    cycle.LookFors = std::make_shared<vba::ValueList>();
    for (int32_t v : settingsList) cycle.Settings->Add(v);
    for (int32_t v : lookFors) cycle.LookFors->Add(v);
  };
  struct Case {
    const char* what;
    std::string name2, name4;  // the names of MyColorToggle2 and MyColorToggle4
    int32_t color;
    bool spare;
  };
  const std::vector<Case> cases = {
      {"in the named cycle's LookFors", spared, "Other", kOrange, true},
      {"a colour the named cycle lacks", spared, "Other", kTeal, false},
      {"only in Settings, not LookFors", spared, "Other", 0x00FF00, false},
      {"the library names no cycle here", "Other", "Another", kOrange, false},
      {"only the first cycle of the name counts", spared, spared, kTeal, false},
      {"the name differs in case", "no autocolor vedudavuva", spared, kTeal, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings->MyColorToggle2->Name = c.name2;
    settings->MyColorToggle4->Name = c.name4;
    lists(*settings->MyColorToggle2, {kOrange, 0x00FF00}, {kOrange});
    lists(*settings->MyColorToggle4, {kTeal}, {kTeal});
    EXPECT_EQ(undoRedo.DoNotAutoColor(c.color), c.spare);
  }
  // Without the Excel library the name is empty, which no cycle bears.
  settings->MyColorToggle2->Name = spared;
  mTWX::gXLLib = nullptr;
  EXPECT_FALSE(undoRedo.DoNotAutoColor(kOrange));
}

TEST_F(CallBackTest, TheUndoCallBacksRunMacroDoesNothing) {
  R("A1")->Value(5.0);
  R("A1")->Select();
  const std::string before = settings->CurrencyStyleToggle->Name;
  for (const char* name : {"", "20", "mTWX.RunMacro", "ApplyCurrencyStyleToggle"}) undoRedo.RunMacro(name);
  EXPECT_EQ(R("A1")->Value().AsDouble(), 5.0);
  EXPECT_EQ(R("A1")->NumberFormat().AsString(), "General");
  EXPECT_EQ(settings->CurrencyStyleToggle->Name, before);
  EXPECT_EQ(SignalCount(), 0);
}

TEST_F(CallBackTest, TheMacroTableAndTheNamesGoThroughTheirProcedures) {
  vba::Variant rows = vba::Array(0, -1);
  hotKeys.AddDefaultMacroArray(rows);
  EXPECT_EQ(rows.AsArray().UBound(), 102);
  hotKeys.UpdateUserSettings();
  EXPECT_TRUE(Exists(PrefsFile()));
}

}  // namespace
