// Excel's Increase Decimal and Decrease Decimal: the format rules, and the
// built-in controls acting on the selection when executed.

#include "OfficeFixture.h"
#include "platform/office/DecimalFormats.h"

namespace {

using namespace office;

TEST(StepDecimalsTest, OneDecimalMoreOrLessInEverySectionThatShowsANumber) {
  struct Case {
    const char* format;
    int delta;
    int shown;
    const char* expected;
  };
  const Case cases[] = {
      {"0", +1, 0, "0.0"},
      {"0.00", +1, 0, "0.000"},
      {"0.00", -1, 0, "0.0"},
      {"0.0", -1, 0, "0"},
      {"0", -1, 0, "0"},
      {"#,##0", +1, 0, "#,##0.0"},
      {"0%", +1, 0, "0.0%"},
      {"0.00%", -1, 0, "0.0%"},
      {"$#,##0.00_);($#,##0.00)", -1, 0, "$#,##0.0_);($#,##0.0)"},
      {"#,##0_);[Red](#,##0);\"-\"", +1, 0, "#,##0.0_);[Red](#,##0.0);\"-\""},
      {"0.00E+00", +1, 0, "0.000E+00"},
      {"0.0E+00", -1, 0, "0E+00"},
      {"\"x.y\"0", +1, 0, "\"x.y\"0.0"},
      {"0.", -1, 0, "0"},
      {"0.", +1, 0, "0.0"},
      {"General", +1, 1, "0.00"},
      {"General", +1, 0, "0.0"},
      {"General", -1, 2, "0.0"},
      {"General", -1, 1, "0"},
      {"General", -1, 0, "General"},
      {"m/d/yyyy", +1, 0, "m/d/yyyy"},
      {"h:mm:ss AM/PM", -1, 0, "h:mm:ss AM/PM"},
      {"@", +1, 0, "@"},
      {"0.000000000000000000000000000000", +1, 0, "0.000000000000000000000000000000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StepDecimals(c.format, c.delta, c.shown), c.expected) << c.format << " " << c.delta;
  EXPECT_EQ(DecimalsShown("1.25"), 2);
  EXPECT_EQ(DecimalsShown("12"), 0);
}

class DecimalCommandTest : public OfficeTest {
 protected:
  std::shared_ptr<CommandBarControl> Control(int32_t id) const { return bars->Item("Formatting")->FindControl({}, id); }
};

TEST_F(DecimalCommandTest, ExecutingStepsTheActiveCellsFormatOverTheSelection) {
  sheet->Range("A1:B2")->NumberFormat("0.00");
  sheet->Range("B2")->NumberFormat("0%");
  sheet->Range("A1:B2")->Select();
  Control(kIncreaseDecimalId)->Execute();
  EXPECT_EQ(vba::CStr(sheet->Range("A1:B2")->NumberFormat()), "0.000");
  Control(kDecreaseDecimalId)->Execute();
  Control(kDecreaseDecimalId)->Execute();
  Control(kDecreaseDecimalId)->Execute();
  Control(kDecreaseDecimalId)->Execute();
  EXPECT_EQ(vba::CStr(sheet->Range("A1:B2")->NumberFormat()), "0");
  // Outside the selection nothing changes.
  EXPECT_EQ(vba::CStr(sheet->Range("C3")->NumberFormat()), "General");
}

TEST_F(DecimalCommandTest, AGeneralCellStepsFromTheDecimalsItShows) {
  sheet->Range("A1")->Value(1.5);
  sheet->Range("A1")->Select();
  Control(kIncreaseDecimalId)->Execute();
  EXPECT_EQ(vba::CStr(sheet->Range("A1")->NumberFormat()), "0.00");
}

TEST_F(DecimalCommandTest, AHiddenInstanceOnAnotherBarWorksTheSame) {
  auto bar = bars->Add("Mine");
  auto copy = bar->Controls()->Add(msoControlButton, kIncreaseDecimalId);
  copy->Visible(false);
  sheet->Range("C3")->NumberFormat("#,##0");
  sheet->Range("C3")->Select();
  copy->Execute();
  EXPECT_EQ(vba::CStr(sheet->Range("C3")->NumberFormat()), "#,##0.0");
}

TEST_F(DecimalCommandTest, AProtectedSheetRefusesTheCommand) {
  sheet->Range("A1")->Select();
  sheet->Protect();
  EXPECT_NE(ErrorOf([&] { Control(kIncreaseDecimalId)->Execute(); }), 0);
  EXPECT_EQ(vba::CStr(sheet->Range("A1")->NumberFormat()), "General");
}

}  // namespace
