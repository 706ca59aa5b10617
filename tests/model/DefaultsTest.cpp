// The defaults a settings object holds after LoadDefaults: the 129-style
// library, the 27 style cycles and the 9 value cycles.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "SettingsCompare.h"
#include "libs/excel/iAutoColor.h"
#include "libs/excel/iConst.h"
#include "model/cLongToggle.h"
#include "model/cStyle.h"
#include "model/cStyleToggle.h"
#include "model/cStyles.h"
#include "model/cUserSettings.h"
#include "platform/vba/Convert.h"
#include "platform/vba/ValueList.h"

namespace {

// The groups a style applies and their values, in group order; transparent
// groups are left out.
std::string Applied(const cStyle& s) {
  std::vector<std::string> parts;
  auto n = [](int32_t v) { return std::to_string(v); };
  auto b = [](bool v) { return std::string(v ? "1" : "0"); };
  if (!s.bTransNumberFormat) parts.push_back("NF:" + s.NumberFormat);
  if (!s.bTransFontSetting) parts.push_back("Font:" + s.FontName);
  if (!s.bTransFontStyle)
    parts.push_back(std::string("Style:") + (s.Bold ? (s.Italics ? "BI" : "B") : (s.Italics ? "I" : "-")));
  if (!s.bTransFontSize) parts.push_back("Size:" + n(s.Size));
  if (!s.bTransUnderline) parts.push_back("Under:" + n(s.Underline));
  if (!s.bTransFontColor) parts.push_back("Color:" + n(s.FontColor));
  if (!s.bTransCellColor) parts.push_back("Fill:" + n(s.CellColor));
  if (!s.bTransHorizontalAlignment) parts.push_back("HAlign:" + n(s.HorizontalAlignment));
  if (!s.bTransVerticalAlignment) parts.push_back("VAlign:" + n(s.VerticalAlignment));
  if (!s.bTransOrientation) parts.push_back("Orient:" + n(s.Orientation));
  if (!s.bTransIndents) parts.push_back("Indent:" + n(s.Indents));
  if (!s.bTransShrinkToFit) parts.push_back("Shrink:" + b(s.ShrinkToFit));
  if (!s.bTransWrapText) parts.push_back("Wrap:" + b(s.WrapText));
  if (!s.bTransStrikeThrough) parts.push_back("Strike:" + b(s.FontStrikeThrough));
  if (!s.bTransBorders) {
    std::string edges = std::string(s.bBorderTop ? "T" : "") + (s.bBorderBottom ? "B" : "") +
                        (s.bBorderLeft ? "L" : "") + (s.bBorderRight ? "R" : "");
    parts.push_back("Borders:" + n(s.BorderStyle) + "/" + n(s.BorderWeight) + "/" + (edges.empty() ? "-" : edges));
  }
  std::string text;
  for (const auto& p : parts) text += (text.empty() ? "" : " ") + p;
  return text;
}

struct StyleRow {
  int32_t position;
  int32_t category;
  const char* name;
  std::string applied;
};

std::string NF(const char* format) { return std::string("NF:") + format; }

const std::vector<StyleRow>& ExpectedStyles() {
  static const std::vector<StyleRow> rows = {
      {1, 1, "TW General", NF("General")},
      {2, 1, "TW No Decimals", NF("#,##0_);(#,##0)")},
      {3, 1, "TW One Decimal", NF("#,##0.0_);(#,##0.0)")},
      {4, 1, "TW Two Decimals", NF("#,##0.00_);(#,##0.00)")},
      {5, 1, "TW Three Decimals", NF("#,##0.000_);(#,##0.000)")},
      {6, 1, "TW Fraction 1", NF("# ?/?")},
      {7, 1, "TW Fraction 2", NF("# \?\?/\?\?")},
      {8, 1, "TW Fraction 3", NF("# \?\?\?/\?\?\?")},
      {9, 1, "TW Halves", NF("# ?/2")},
      {10, 1, "TW Thirds", NF("# ?/3")},
      {11, 1, "TW Quarters", NF("# ?/4")},
      {12, 1, "TW Eighths", NF("# ?/8")},
      {13, 1, "TW Tenths", NF("# ?/10")},
      {14, 1, "TW Sixteenths", NF("# ?/16")},
      {15, 1, "TW Thirty-seconds", NF("# ?/32")},
      {16, 1, "TW Hundredths", NF("# ?/100")},
      {17, 1, "TW Scientific One Decimal", NF("0.0E+00")},
      {18, 1, "TW Scientific Two Decimals", NF("0.00E+00")},
      {19, 1, "TW Scientific Three Decimals", NF("0.000E+00")},
      {20, 2, "TW Local No Decimals", NF("$#,##0_);($#,##0)")},
      {21, 2, "TW Local One Decimal", NF("$#,##0.0_);($#,##0.0)")},
      {22, 2, "TW Local Two Decimals", NF("$#,##0.00_);($#,##0.00)")},
      {23, 2, "TW Local Accounting", NF(R"(_($* #,##0.00_);_($* (#,##0.00);_($* "-"??_);_(@_))")},
      {24, 2, "TW US Dollar No Decimals", NF("[$$-409]#,##0_);([$$-409]#,##0)")},
      {25, 2, "TW US Dollar One Decimal", NF("[$$-409]#,##0.0_);([$$-409]#,##0.0)")},
      {26, 2, "TW US Dollar Two Decimals", NF("[$$-409]#,##0.00_);([$$-409]#,##0.00)")},
      {27, 2, "TW US Dollar Accounting",
       NF(R"(_([$$-409]* #,##0.00_);_([$$-409]* (#,##0.00);_([$$-409]* "-"??_);_(@_))")},
      {28, 2, "TW British Pounds", NF("[$£-809]#,##0.0_);([$£-809]#,##0.0)")},
      {29, 2, "TW British Pounds Accounting",
       NF(R"(_([$£-809]* #,##0.00_);_([$£-809]* (#,##0.00);_([$£-809]* "-"??_);_(@_))")},
      {30, 2, "TW Euros (Before)", NF("[$€-2] #,##0.0_);([$€-2] #,##0.0)")},
      {31, 2, "TW Euros Accounting", NF(R"(_([$€-2]* #,##0.00_);_([$€-2]* (#,##0.00);_([$€-2]* "-"??_);_(@_))")},
      {32, 2, "TW Euros (After)", NF("#,##0.0 [$€-1]_);(#,##0.0 [$€-1])")},
      {33, 2, "TW Spanish Pesetas", NF(R"(#,##0.0" Pts"_);(#,##0.0" Pts"))")},
      {34, 2, "TW French Francs", NF(R"("FF "#,##0.0_);("FF "#,##0.0))")},
      {35, 2, "TW Deutsche Marks", NF(R"("DM "#,##0.0_);("DM "#,##0.0))")},
      {36, 2, "TW Italian Lire", NF(R"("L "#,##0.0_);("L "#,##0.0))")},
      {37, 2, "TW Japanese Yen", NF("[$¥ -416]#,##0.0_);([$¥ -416]#,##0.0)")},
      {38, 2, "TW Japanese Yen Accounting",
       NF(R"(_([$¥ -416]* #,##0.00_);_([$¥ -416]* (#,##0.00);_([$¥ -416]* "-"??_);_(@_))")},
      {39, 2, "TW Mexican Pesos", NF("[$N$ -416]#,##0.0_);([$N$ -416]#,##0.0)")},
      {40, 2, "TW Mexican Pesos Accounting",
       NF(R"(_([$N$ -416]* #,##0.00_);_([$N$ -416]* (#,##0.00);_([$N$ -416]* "-"??_);_(@_))")},
      {41, 2, "TW Brazilian Reais", NF("[$R$ -416]#,##0.0_);([$R$ -416]#,##0.0)")},
      {42, 2, "TW Brazilian Reais Accounting",
       NF(R"(_([$R$ -416]* #,##0.00_);_([$R$ -416]* (#,##0.00);_([$R$ -416]* "-"??_);_(@_))")},
      {43, 2, "TW Argentine Pesos", NF(R"("A$"#,##0.0_);("A$"#,##0.0))")},
      {44, 2, "TW Chilean Pesos", NF(R"("C$"#,##0.0_);("C$"#,##0.0))")},
      {45, 3, "TW Percent No Decimals", NF("0%;(0%)")},
      {46, 3, "TW Percent One Decimal", NF("0.0%;(0.0%)")},
      {47, 3, "TW Percent Two Decimals", NF("0.00%;(0.00%)")},
      {48, 4, "TW Multiple No Decimals", NF("0x;(0x)")},
      {49, 4, "TW Multiple One Decimal", NF("0.0x;(0.0x)")},
      {50, 4, "TW Multiple Two Decimals", NF("0.00x;(0.00x)")},
      {51, 4, "TW Multiple Space No Decimals", NF("0 x;(0 x)")},
      {52, 4, "TW Multiple Space One Decimal", NF("0.0 x;(0.0 x)")},
      {53, 4, "TW Multiple Space Two Decimals", NF("0.00 x;(0.00 x)")},
      {54, 5, "TW Date Short 1 (US)", NF("m/d/yy")},
      {55, 5, "TW Date Short 2 (US)", NF("m/d/yyyy")},
      {56, 5, "TW Date Short 1 (Intl)", NF("d/m/yy")},
      {57, 5, "TW Date Short 2 (Intl)", NF("d/m/yyyy")},
      {58, 5, "TW Date Medium", NF("d-mmm-yy")},
      {59, 5, "TW Date Long", NF("mmmm d, yyyy")},
      {60, 5, "TW Date Full", NF("dddd, mmmm dd, yyyy")},
      {61, 5, "TW Month Year", NF("mmm-yy")},
      {62, 5, "TW Year Only", NF("yyyy")},
      {63, 5, "TW Time", NF("[$-409]h:mm AM/PM;@")},
      {64, 5, "TW Time 24", NF("h:mm;@")},
      {65, 5, "TW Time Detail", NF("[$-409]h:mm:ss AM/PM;@")},
      {66, 5, "TW Date Time", NF("[$-409]m/d/yy h:mm AM/PM;@")},
      {67, 6, "TW Yes/No", NF(R"("yes";"ERROR";"no";"ERROR")")},
      {68, 6, "TW Y/N", NF(R"("Y";"ERROR";"N";"ERROR")")},
      {69, 6, "TW On/Off", NF(R"("on";"ERROR";"off";"ERROR")")},
      {70, 6, "TW True/False", NF(R"("true";"ERROR";"false";"ERROR")")},
      {71, 6, "TW Set/Not Set", NF(R"("set";"ERROR";"not set";"ERROR")")},
      {72, 7, "TW Arial", "Font:Arial"},
      {73, 7, "TW Arial Black", "Font:Arial Black"},
      {74, 7, "TW Arial Narrow", "Font:Arial Narrow"},
      {75, 7, "TW Courier", "Font:Courier"},
      {76, 7, "TW Courier New", "Font:Courier New"},
      {77, 7, "TW Helvetica", "Font:Helvetica"},
      {78, 7, "TW Times New Roman", "Font:Times New Roman"},
      {79, 8, "TW Underline", "Under:2"},
      {80, 8, "TW Double Underline", "Under:-4119"},
      {81, 8, "TW Fancy Underline", "Under:4"},
      {82, 8, "TW Double Fancy Underline", "Under:5"},
      {83, 8, "TW No Underline", "Under:-4142"},
      {84, 9, "TW HAlign General", "HAlign:1"},
      {85, 9, "TW HAlign Left", "HAlign:-4131"},
      {86, 9, "TW HAlign Right", "HAlign:-4152"},
      {87, 9, "TW HAlign Center", "HAlign:-4108"},
      {88, 9, "TW HAlign Center Across", "HAlign:7"},
      {89, 9, "TW HAlign Justify", "HAlign:-4130"},
      {90, 9, "TW HAlign Distributed", "HAlign:-4117"},
      {91, 9, "TW HAlign Fill", "HAlign:5"},
      {92, 10, "TW VAlign Top", "VAlign:-4160"},
      {93, 10, "TW VAlign Bottom", "VAlign:-4107"},
      {94, 10, "TW VAlign Center", "VAlign:-4108"},
      {95, 10, "TW VAlign Justify", "VAlign:-4130"},
      {96, 11, "TW Light Yellow Background", "Fill:13434879"},
      {97, 11, "TW Light Blue Background", "Fill:16777164"},
      {98, 11, "TW Yellow Background", "Fill:65535"},
      {99, 11, "TW Blue Background", "Fill:16711680"},
      {100, 11, "TW Red Background", "Fill:255"},
      {101, 11, "TW Gray Background", "Fill:12632256"},
      {102, 11, "TW Black Background", "Fill:0"},
      {103, 11, "TW White Background", "Fill:16777215"},
      {104, 12, "TW Border Solid Box", "Borders:1/1/TBLR"},
      {105, 12, "TW Border Dash Box", "Borders:-4115/1/TBLR"},
      {106, 12, "TW Border Double Box", "Borders:-4119/1/TBLR"},
      {107, 12, "TW Border Solid Bottom", "Borders:1/1/B"},
      {108, 12, "TW Border Solid Top Bottom", "Borders:1/1/TB"},
      {109, 12, "TW Border None", "Borders:-4142/1/-"},
      {110, 13, "TW Header", "Style:B Size:18 Under:4 Color:0 Fill:16777215 HAlign:7"},
      {111, 13, "TW Header White on Black", "Style:B Size:18 Under:4 Color:16777215 Fill:0 HAlign:7"},
      {112, 13, "TW Header on Blue", "Style:B Size:18 Under:4 Color:0 Fill:16777164 HAlign:7"},
      {113, 13, "TW Header Small", "Style:- Size:14 Under:4 Color:0 Fill:16777215 HAlign:7"},
      {114, 13, "TW Header Small White on Black", "Style:- Size:14 Under:4 Color:16777215 Fill:0 HAlign:7"},
      {115, 13, "TW Header Small on Blue", "Style:- Size:14 Under:4 Color:0 Fill:16777164 HAlign:7"},
      {116, 13, "TW Column Header", "Style:B Size:10 Under:4 Color:0 Fill:16777215 HAlign:-4108 Borders:-4142/1/-"},
      {117, 13, "TW Column Header Italics",
       "Style:BI Size:10 Under:4 Color:0 Fill:16777215 HAlign:-4108 Borders:-4142/1/-"},
      {118, 13, "TW Column Header Double",
       "Style:B Size:12 Under:5 Color:0 Fill:16777215 HAlign:-4108 Borders:-4142/1/-"},
      {119, 13, "TW Column Header Border",
       "Style:BI Size:12 Under:-4142 Color:0 Fill:16777215 HAlign:-4108 Borders:1/-4138/B"},
      {120, 13, "TW Primary Row Label", "Style:BI Size:10 Under:-4142 Color:0 Fill:16777215 HAlign:-4131 Indent:0"},
      {121, 13, "TW Secondary Row Label", "Style:I Size:10 Under:-4142 Color:0 Fill:16777215 HAlign:-4131 Indent:1"},
      {122, 13, "TW Tertiary Row Label", "Style:I Size:8 Under:-4142 Color:0 Fill:16777215 HAlign:-4131 Indent:2"},
      {123, 13, "TW Notes", "Style:I Size:8 Under:-4142 Color:0 Fill:16777215 HAlign:-4131 Indent:0"},
      {124, 13, "TW Notes Center", "Style:I Size:8 Under:-4142 Color:0 Fill:16777215 HAlign:7 Indent:0"},
      {125, 13, "TW Highlight Black on Yellow", "Style:B Color:0 Fill:65535 Borders:-4119/1/TBLR"},
      {126, 13, "TW Highlight Red on Yellow", "Style:B Color:255 Fill:65535 Borders:-4119/1/TBLR"},
      {127, 13, "TW Highlight Black on Blue", "Style:B Color:0 Fill:16777164 Borders:-4119/1/TBLR"},
      {128, 13, "TW Highlight Black on Orange", "Style:B Color:0 Fill:39423 Borders:1/1/TBLR"},
      {129, 13, "TW Off",
       "Font:Arial Style:- Size:10 Under:-4142 Color:0 Fill:16777215 HAlign:1 VAlign:-4107 Orient:-4128 Indent:0 "
       "Shrink:0 Wrap:0 Strike:0 Borders:-4142/1/TBLR"},
  };
  return rows;
}

class DefaultsTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    s.LoadDefaults();
  }
  cUserSettings s;
};

TEST_F(DefaultsTest, TheLibraryHoldsThe129StylesInOrder) {
  ASSERT_EQ(s.Styles->Count(), 129);
  ASSERT_EQ(ExpectedStyles().size(), 129u);
  for (const StyleRow& row : ExpectedStyles()) {
    SCOPED_TRACE(row.name);
    auto style = s.Styles->Item(row.position);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->FriendlyName, row.name);
    EXPECT_EQ(style->Category, row.category);
    EXPECT_EQ(Applied(*style), row.applied);
    EXPECT_EQ(s.Styles->ItemByName(row.name), style) << "keyed by its name";
  }
}

TEST_F(DefaultsTest, TransparentGroupsHoldTheSharedValues) {
  for (int32_t i = 1; i <= s.Styles->Count(); ++i) {
    const cStyle& st = *s.Styles->Item(i);
    SCOPED_TRACE(st.FriendlyName);
    EXPECT_EQ(st.AccessLevel, 0);
    EXPECT_EQ(st.Comments, "");
    EXPECT_EQ(st.Orientation, -4128);
    EXPECT_FALSE(st.ShrinkToFit || st.WrapText || st.FontStrikeThrough);
    EXPECT_EQ(st.BorderColor, 0);
    EXPECT_FALSE(st.bBordersInternal);
    EXPECT_EQ(st.AsFontColor, 0);
    EXPECT_EQ(st.AsCellColorIndex, 0);
    EXPECT_EQ(st.AsBorderColorIndex, 0);
    if (st.bTransNumberFormat) {
      EXPECT_EQ(st.NumberFormat, i == 129 ? "General" : "");
    }
    if (st.bTransFontSetting) {
      EXPECT_EQ(st.FontName, "Arial");
    }
    if (st.bTransFontStyle) {
      EXPECT_FALSE(st.Bold || st.Italics);
    }
    if (st.bTransFontSize) {
      EXPECT_EQ(st.Size, 10);
    }
    if (st.bTransUnderline) {
      EXPECT_EQ(st.Underline, -4142);
    }
    if (st.bTransFontColor) {
      EXPECT_EQ(st.FontColor, 0);
    }
    if (st.bTransCellColor) {
      EXPECT_EQ(st.CellColor, 16777215);
    }
    if (st.bTransHorizontalAlignment) {
      EXPECT_EQ(st.HorizontalAlignment, 1);
    }
    if (st.bTransVerticalAlignment) {
      EXPECT_EQ(st.VerticalAlignment, -4107);
    }
    if (st.bTransIndents) {
      EXPECT_EQ(st.Indents, 0);
    }
    if (st.bTransBorders) {
      EXPECT_EQ(st.BorderStyle, -4142);
      EXPECT_EQ(st.BorderWeight, 1);
      EXPECT_TRUE(st.bBorderTop && st.bBorderBottom && st.bBorderLeft && st.bBorderRight);
    }
  }
}

TEST_F(DefaultsTest, Categories) {
  const int32_t counts[] = {19, 25, 3, 6, 13, 5, 7, 5, 8, 4, 8, 6, 20, 0, 0};
  for (int32_t category = 1; category <= 15; ++category) {
    auto list = s.Styles->CategoryStyles(category);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Count(), counts[category - 1]) << "category " << category;
  }
  auto currencies = s.Styles->CategoryStyles(2);
  EXPECT_EQ(currencies->Item(1)->FriendlyName, "TW Local No Decimals");
  EXPECT_EQ(currencies->Item(25)->FriendlyName, "TW Chilean Pesos");
  EXPECT_EQ(s.Styles->CategoryStyles(13)->Item(20)->FriendlyName, "TW Off");

  std::vector<std::string> doubles;
  for (int32_t i = 1; i <= s.Styles->Count(); ++i)
    if (s.Styles->Item(i)->BorderStyle == -4119) doubles.push_back(s.Styles->Item(i)->FriendlyName);
  EXPECT_EQ(doubles, (std::vector<std::string>{"TW Border Double Box", "TW Highlight Black on Yellow",
                                               "TW Highlight Red on Yellow", "TW Highlight Black on Blue"}));
}

using StyleCycleField = std::shared_ptr<cStyleToggle> cUserSettings::*;

struct StyleCycleRow {
  StyleCycleField field;
  const char* name;
  int32_t accessLevel;
  std::vector<std::string> members;
};

TEST_F(DefaultsTest, TheStyleCyclesHoldTheLibrarysStyles) {
  const StyleCycleRow rows[] = {
      {&cUserSettings::GeneralStyleToggle,
       "General Number VedudAvuva",
       2,
       {"TW No Decimals", "TW One Decimal", "TW Two Decimals", "TW Hundredths", "TW Sixteenths",
        "TW Scientific One Decimal", "TW General"}},
      {&cUserSettings::CurrencyStyleToggle,
       "Currency VedudAvuva",
       2,
       {"TW US Dollar No Decimals", "TW US Dollar One Decimal", "TW US Dollar Two Decimals", "TW US Dollar Accounting",
        "TW British Pounds", "TW British Pounds Accounting", "TW Euros (Before)", "TW Euros Accounting",
        "TW Japanese Yen", "TW General"}},
      {&cUserSettings::PercentStyleToggle,
       "Percent VedudAvuva",
       2,
       {"TW Percent No Decimals", "TW Percent One Decimal", "TW Percent Two Decimals", "TW General"}},
      {&cUserSettings::MultipleStyleToggle,
       "Multiple VedudAvuva",
       2,
       {"TW Multiple No Decimals", "TW Multiple Space No Decimals", "TW Multiple One Decimal",
        "TW Multiple Space One Decimal", "TW Multiple Two Decimals", "TW Multiple Space Two Decimals", "TW General"}},
      {&cUserSettings::DateStyleToggle,
       "Date VedudAvuva",
       2,
       {"TW Date Short 1 (US)", "TW Date Short 2 (US)", "TW Month Year", "TW Year Only", "TW Date Medium",
        "TW Date Long", "TW Date Full", "TW Date Time", "TW Time", "TW General"}},
      {&cUserSettings::BinaryStyleToggle,
       "Binary Number VedudAvuva",
       2,
       {"TW Yes/No", "TW Y/N", "TW On/Off", "TW True/False", "TW Set/Not Set", "TW General"}},
      {&cUserSettings::UnderlineStyleToggle,
       "Underline VedudAvuva",
       2,
       {"TW Underline", "TW Fancy Underline", "TW Double Underline", "TW Double Fancy Underline", "TW No Underline"}},
      {&cUserSettings::CenterStyleToggle,
       "Center VedudAvuva",
       2,
       {"TW HAlign Center", "TW HAlign Center Across", "TW HAlign General"}},
      {&cUserSettings::HAlignStyleToggle,
       "Horizontal Alignment VedudAvuva",
       2,
       {"TW HAlign Left", "TW HAlign Center", "TW HAlign Right", "TW HAlign Justify", "TW HAlign Center Across",
        "TW HAlign Fill"}},
      {&cUserSettings::VAlignStyleToggle,
       "Vertical Alignment VedudAvuva",
       2,
       {"TW VAlign Top", "TW VAlign Center", "TW VAlign Justify", "TW VAlign Bottom"}},
      {&cUserSettings::BorderStyleToggle,
       "Border VedudAvuva",
       2,
       {"TW Border Solid Box", "TW Border Dash Box", "TW Border Double Box", "TW Border Solid Bottom",
        "TW Border Solid Top Bottom", "TW Border None"}},
      {&cUserSettings::CellColorStyleToggle,
       "Cell Back Color VedudAvuva",
       2,
       {"TW Light Yellow Background", "TW Light Blue Background", "TW Gray Background", "TW Yellow Background",
        "TW White Background"}},
      {&cUserSettings::MyStyleToggle1,
       "My Header VedudAvuva",
       0,
       {"TW Header", "TW Header White on Black", "TW Header on Blue", "TW Header Small",
        "TW Header Small White on Black", "TW Header Small on Blue", "TW Off"}},
      {&cUserSettings::MyStyleToggle2,
       "My Column Header VedudAvuva",
       0,
       {"TW Column Header", "TW Column Header Italics", "TW Column Header Double", "TW Column Header Border",
        "TW Off"}},
      {&cUserSettings::MyStyleToggle3,
       "My Label VedudAvuva",
       0,
       {"TW Primary Row Label", "TW Secondary Row Label", "TW Tertiary Row Label", "TW Notes", "TW Notes Center",
        "TW Off"}},
      {&cUserSettings::MyStyleToggle4,
       "My Highlight VedudAvuva",
       0,
       {"TW Highlight Black on Yellow", "TW Highlight Red on Yellow", "TW Highlight Black on Blue",
        "TW Highlight Black on Orange", "TW Off"}},
      {&cUserSettings::MyStyleToggle5,
       "My Font VedudAvuva",
       0,
       {"TW Arial", "TW Helvetica", "TW Courier New", "TW Courier", "TW Times New Roman"}},
      {&cUserSettings::MyStyleToggle6, "My VedudAvuva 6", 0, {}},
      {&cUserSettings::MyStyleToggle7, "My VedudAvuva 7", 0, {}},
      {&cUserSettings::MyStyleToggle8, "My VedudAvuva 8", 0, {}},
      {&cUserSettings::MyStyleToggle9, "My VedudAvuva 9", 0, {}},
      {&cUserSettings::MyStyleToggle10, "My VedudAvuva 10", 0, {}},
      {&cUserSettings::MyStyleToggle11, "My VedudAvuva 11", 0, {}},
      {&cUserSettings::MyStyleToggle12, "My VedudAvuva 12", 0, {}},
      {&cUserSettings::MyStyleToggle13, "My VedudAvuva 13", 0, {}},
      {&cUserSettings::MyStyleToggle14, "My VedudAvuva 14", 0, {}},
      {&cUserSettings::MyStyleToggle15, "My VedudAvuva 15", 0, {}},
  };
  std::set<std::string> names;
  for (const StyleCycleRow& row : rows) {
    SCOPED_TRACE(row.name);
    const auto& cycle = s.*row.field;
    ASSERT_TRUE(cycle);
    ASSERT_TRUE(cycle->Styles);
    EXPECT_EQ(cycle->Name, row.name);
    EXPECT_EQ(cycle->AccessLevel, row.accessLevel);
    ASSERT_EQ(cycle->Styles->Count(), int32_t(row.members.size()));
    for (size_t i = 0; i < row.members.size(); ++i) {
      auto library = s.Styles->ItemByName(row.members[i]);
      ASSERT_TRUE(library) << row.members[i] << " is no library style";
      EXPECT_EQ(cycle->Styles->Item(int32_t(i + 1)), library) << row.members[i];
    }
    // Members stand without keys: a lookup by name in the cycle finds nothing.
    if (!row.members.empty()) {
      EXPECT_FALSE(cycle->Styles->ItemByName(row.members[0]));
    }
    names.insert(cycle->Name);
  }
  EXPECT_EQ(names.size(), 27u);
  EXPECT_EQ(settings_compare::StyleCycles(s).size(), std::size(rows));

  auto general = s.Styles->ItemByName("TW General");
  EXPECT_EQ(s.CurrencyStyleToggle->Styles->Item(10), general);
  EXPECT_EQ(s.DateStyleToggle->Styles->Item(10), general);
  EXPECT_EQ(s.BinaryStyleToggle->Styles->Item(6), general);
}

using ValueCycleField = std::shared_ptr<cLongToggle> cUserSettings::*;

TEST_F(DefaultsTest, TheValueCycles) {
  auto xl = mTWX::gXLLib->iConst();
  const std::string respected = mTWX::gXLLib->iAutoColor()->GetNoAutoColorToggleName();
  ASSERT_NE(respected, "");
  const struct {
    ValueCycleField field;
    std::string name;
    int32_t accessLevel;
    std::vector<double> values;
  } rows[] = {
      {&cUserSettings::IndentToggle, "Indent VedudAvuva", 2, {1, 2, 3, 4, 0}},
      {&cUserSettings::RightIndentToggle, "Right Indent VedudAvuva", 2, {1, 2, 3, 4, 0}},
      {&cUserSettings::RowHeightToggle, "Row Height VedudAvuva", 2, {8, 17, 34}},
      {&cUserSettings::ColWidthToggle, "Column Width VedudAvuva", 2, {5, 15, 64, 150}},
      {&cUserSettings::MyColorToggle1, "Blue Black VedudAvuva", 0, {16711680, 0}},
      {&cUserSettings::MyColorToggle2,
       respected,
       0,
       {double(xl->NoAutoColorDefault1()), double(xl->NoAutoColorDefault2()), 65280}},
      {&cUserSettings::MyColorToggle3, "My Color VedudAvuva 3", 0, {255, 65280, 65535, 16711680, 0}},
      {&cUserSettings::MyColorToggle4, "My Color VedudAvuva 4", 0, {65280, 65535, 16711680, 0}},
      {&cUserSettings::MyColorToggle5, "My Color VedudAvuva 5", 0, {255, 65280, 65535, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto& cycle = s.*row.field;
    ASSERT_TRUE(cycle);
    EXPECT_EQ(cycle->Name, row.name);
    EXPECT_EQ(cycle->AccessLevel, row.accessLevel);
    for (const auto& list : {cycle->Settings, cycle->LookFors}) {
      std::vector<double> values;
      for (int32_t i = 1; i <= list->Count(); ++i) values.push_back(vba::CDbl(list->Item(i)));
      EXPECT_EQ(values, row.values);
    }
    EXPECT_NE(cycle->Settings, cycle->LookFors);
  }
}

}  // namespace
