// The default style library: 129 styles in 13 categories.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/Factories.h"
#include "model/cStyle.h"
#include "model/cStyles.h"
#include "model/cUserSettings.h"
#include "platform/vba/Error.h"

namespace {

// One default style. A field holds the value every default style holds unless
// its group is applied; applying a group clears its transparency flag.
struct StyleRow {
  std::string name;
  int32_t category = 0;
  std::string numberFormat;
  std::string fontName = "Arial";
  int32_t size = 10;
  bool bold = false;
  bool italics = false;
  int32_t underline = -4142;
  int32_t fontColor = 0;
  int32_t cellColor = 16777215;
  int32_t hAlign = 1;
  int32_t vAlign = -4107;
  int32_t orientation = -4128;
  int32_t indents = 0;
  bool shrinkToFit = false;
  bool wrapText = false;
  bool strikeThrough = false;
  int32_t borderStyle = -4142;
  int32_t borderWeight = 1;
  bool top = true, bottom = true, left = true, right = true;

  bool tNumberFormat = true, tFontSetting = true, tFontStyle = true, tFontSize = true, tUnderline = true,
       tFontColor = true, tCellColor = true, tHAlign = true, tVAlign = true, tOrientation = true, tIndents = true,
       tShrinkToFit = true, tWrapText = true, tStrikeThrough = true, tBorders = true;

  StyleRow(std::string n, int32_t cat) : name(std::move(n)), category(cat) {}

  StyleRow& Format(std::string f) {
    numberFormat = std::move(f);
    tNumberFormat = false;
    return *this;
  }
  StyleRow& Font(std::string f) {
    fontName = std::move(f);
    tFontSetting = false;
    return *this;
  }
  StyleRow& FontStyle(bool b, bool i) {
    bold = b;
    italics = i;
    tFontStyle = false;
    return *this;
  }
  StyleRow& Size(int32_t s) {
    size = s;
    tFontSize = false;
    return *this;
  }
  StyleRow& Underline(int32_t u) {
    underline = u;
    tUnderline = false;
    return *this;
  }
  StyleRow& FontColor(int32_t c) {
    fontColor = c;
    tFontColor = false;
    return *this;
  }
  StyleRow& CellColor(int32_t c) {
    cellColor = c;
    tCellColor = false;
    return *this;
  }
  StyleRow& HAlign(int32_t a) {
    hAlign = a;
    tHAlign = false;
    return *this;
  }
  StyleRow& VAlign(int32_t a) {
    vAlign = a;
    tVAlign = false;
    return *this;
  }
  StyleRow& Indents(int32_t n) {
    indents = n;
    tIndents = false;
    return *this;
  }
  StyleRow& Borders(int32_t style, int32_t weight, bool t, bool b, bool l, bool r) {
    borderStyle = style;
    borderWeight = weight;
    top = t;
    bottom = b;
    left = l;
    right = r;
    tBorders = false;
    return *this;
  }

  std::shared_ptr<cStyle> Make() const {
    return mTWX::NewStyle(name, numberFormat, bold, italics, underline, fontName, size, indents, fontColor, cellColor,
                          strikeThrough, hAlign, vAlign, wrapText, shrinkToFit, orientation, "", tFontSetting,
                          tFontStyle, tFontSize, tCellColor, tFontColor, tNumberFormat, tUnderline, tIndents, tHAlign,
                          tVAlign, tOrientation, tShrinkToFit, tWrapText, tStrikeThrough, 0, borderStyle, borderWeight,
                          0, top, bottom, left, right, false, tBorders, category);
  }
};

StyleRow NumberStyle(int32_t category, const char* name, const char* format) {
  return StyleRow(name, category).Format(format);
}

constexpr bool kBold[] = {true, false};
constexpr bool kBoldItalic[] = {true, true};
constexpr bool kItalic[] = {false, true};
constexpr bool kRegular[] = {false, false};

// Headings, column headings, row labels and notes: font style, size,
// underline, font and cell colour and horizontal alignment.
StyleRow Heading(const char* name, const bool (&style)[2], int32_t size, int32_t underline, int32_t fontColor,
                 int32_t cellColor, int32_t hAlign) {
  return StyleRow(name, 13)
      .FontStyle(style[0], style[1])
      .Size(size)
      .Underline(underline)
      .FontColor(fontColor)
      .CellColor(cellColor)
      .HAlign(hAlign);
}

// "TW Off" resets every group but the number format to the shared values;
// its format text is kept but not applied.
StyleRow Off() {
  StyleRow s("TW Off", 13);
  s.numberFormat = "General";
  s.tFontSetting = s.tFontStyle = s.tFontSize = s.tUnderline = s.tFontColor = s.tCellColor = false;
  s.tHAlign = s.tVAlign = s.tOrientation = s.tIndents = false;
  s.tShrinkToFit = s.tWrapText = s.tStrikeThrough = s.tBorders = false;
  return s;
}

std::vector<StyleRow> DefaultStyleTable() {
  return {
      NumberStyle(1, "TW General", "General"),
      NumberStyle(1, "TW No Decimals", "#,##0_);(#,##0)"),
      NumberStyle(1, "TW One Decimal", "#,##0.0_);(#,##0.0)"),
      NumberStyle(1, "TW Two Decimals", "#,##0.00_);(#,##0.00)"),
      NumberStyle(1, "TW Three Decimals", "#,##0.000_);(#,##0.000)"),
      NumberStyle(1, "TW Fraction 1", "# ?/?"),
      NumberStyle(1, "TW Fraction 2", "# \?\?/\?\?"),
      NumberStyle(1, "TW Fraction 3", "# \?\?\?/\?\?\?"),
      NumberStyle(1, "TW Halves", "# ?/2"),
      NumberStyle(1, "TW Thirds", "# ?/3"),
      NumberStyle(1, "TW Quarters", "# ?/4"),
      NumberStyle(1, "TW Eighths", "# ?/8"),
      NumberStyle(1, "TW Tenths", "# ?/10"),
      NumberStyle(1, "TW Sixteenths", "# ?/16"),
      NumberStyle(1, "TW Thirty-seconds", "# ?/32"),
      NumberStyle(1, "TW Hundredths", "# ?/100"),
      NumberStyle(1, "TW Scientific One Decimal", "0.0E+00"),
      NumberStyle(1, "TW Scientific Two Decimals", "0.00E+00"),
      NumberStyle(1, "TW Scientific Three Decimals", "0.000E+00"),

      NumberStyle(2, "TW Local No Decimals", "$#,##0_);($#,##0)"),
      NumberStyle(2, "TW Local One Decimal", "$#,##0.0_);($#,##0.0)"),
      NumberStyle(2, "TW Local Two Decimals", "$#,##0.00_);($#,##0.00)"),
      NumberStyle(2, "TW Local Accounting", R"(_($* #,##0.00_);_($* (#,##0.00);_($* "-"??_);_(@_))"),
      NumberStyle(2, "TW US Dollar No Decimals", "[$$-409]#,##0_);([$$-409]#,##0)"),
      NumberStyle(2, "TW US Dollar One Decimal", "[$$-409]#,##0.0_);([$$-409]#,##0.0)"),
      NumberStyle(2, "TW US Dollar Two Decimals", "[$$-409]#,##0.00_);([$$-409]#,##0.00)"),
      NumberStyle(2, "TW US Dollar Accounting",
                  R"(_([$$-409]* #,##0.00_);_([$$-409]* (#,##0.00);_([$$-409]* "-"??_);_(@_))"),
      NumberStyle(2, "TW British Pounds", "[$£-809]#,##0.0_);([$£-809]#,##0.0)"),
      NumberStyle(2, "TW British Pounds Accounting",
                  R"(_([$£-809]* #,##0.00_);_([$£-809]* (#,##0.00);_([$£-809]* "-"??_);_(@_))"),
      NumberStyle(2, "TW Euros (Before)", "[$€-2] #,##0.0_);([$€-2] #,##0.0)"),
      NumberStyle(2, "TW Euros Accounting", R"(_([$€-2]* #,##0.00_);_([$€-2]* (#,##0.00);_([$€-2]* "-"??_);_(@_))"),
      NumberStyle(2, "TW Euros (After)", "#,##0.0 [$€-1]_);(#,##0.0 [$€-1])"),
      NumberStyle(2, "TW Spanish Pesetas", R"(#,##0.0" Pts"_);(#,##0.0" Pts"))"),
      NumberStyle(2, "TW French Francs", R"("FF "#,##0.0_);("FF "#,##0.0))"),
      NumberStyle(2, "TW Deutsche Marks", R"("DM "#,##0.0_);("DM "#,##0.0))"),
      NumberStyle(2, "TW Italian Lire", R"("L "#,##0.0_);("L "#,##0.0))"),
      NumberStyle(2, "TW Japanese Yen", "[$¥ -416]#,##0.0_);([$¥ -416]#,##0.0)"),
      NumberStyle(2, "TW Japanese Yen Accounting",
                  R"(_([$¥ -416]* #,##0.00_);_([$¥ -416]* (#,##0.00);_([$¥ -416]* "-"??_);_(@_))"),
      NumberStyle(2, "TW Mexican Pesos", "[$N$ -416]#,##0.0_);([$N$ -416]#,##0.0)"),
      NumberStyle(2, "TW Mexican Pesos Accounting",
                  R"(_([$N$ -416]* #,##0.00_);_([$N$ -416]* (#,##0.00);_([$N$ -416]* "-"??_);_(@_))"),
      NumberStyle(2, "TW Brazilian Reais", "[$R$ -416]#,##0.0_);([$R$ -416]#,##0.0)"),
      NumberStyle(2, "TW Brazilian Reais Accounting",
                  R"(_([$R$ -416]* #,##0.00_);_([$R$ -416]* (#,##0.00);_([$R$ -416]* "-"??_);_(@_))"),
      NumberStyle(2, "TW Argentine Pesos", R"("A$"#,##0.0_);("A$"#,##0.0))"),
      NumberStyle(2, "TW Chilean Pesos", R"("C$"#,##0.0_);("C$"#,##0.0))"),

      NumberStyle(3, "TW Percent No Decimals", "0%;(0%)"),
      NumberStyle(3, "TW Percent One Decimal", "0.0%;(0.0%)"),
      NumberStyle(3, "TW Percent Two Decimals", "0.00%;(0.00%)"),

      NumberStyle(4, "TW Multiple No Decimals", "0x;(0x)"),
      NumberStyle(4, "TW Multiple One Decimal", "0.0x;(0.0x)"),
      NumberStyle(4, "TW Multiple Two Decimals", "0.00x;(0.00x)"),
      NumberStyle(4, "TW Multiple Space No Decimals", "0 x;(0 x)"),
      NumberStyle(4, "TW Multiple Space One Decimal", "0.0 x;(0.0 x)"),
      NumberStyle(4, "TW Multiple Space Two Decimals", "0.00 x;(0.00 x)"),

      NumberStyle(5, "TW Date Short 1 (US)", "m/d/yy"),
      NumberStyle(5, "TW Date Short 2 (US)", "m/d/yyyy"),
      NumberStyle(5, "TW Date Short 1 (Intl)", "d/m/yy"),
      NumberStyle(5, "TW Date Short 2 (Intl)", "d/m/yyyy"),
      NumberStyle(5, "TW Date Medium", "d-mmm-yy"),
      NumberStyle(5, "TW Date Long", "mmmm d, yyyy"),
      NumberStyle(5, "TW Date Full", "dddd, mmmm dd, yyyy"),
      NumberStyle(5, "TW Month Year", "mmm-yy"),
      NumberStyle(5, "TW Year Only", "yyyy"),
      NumberStyle(5, "TW Time", "[$-409]h:mm AM/PM;@"),
      NumberStyle(5, "TW Time 24", "h:mm;@"),
      NumberStyle(5, "TW Time Detail", "[$-409]h:mm:ss AM/PM;@"),
      NumberStyle(5, "TW Date Time", "[$-409]m/d/yy h:mm AM/PM;@"),

      NumberStyle(6, "TW Yes/No", R"("yes";"ERROR";"no";"ERROR")"),
      NumberStyle(6, "TW Y/N", R"("Y";"ERROR";"N";"ERROR")"),
      NumberStyle(6, "TW On/Off", R"("on";"ERROR";"off";"ERROR")"),
      NumberStyle(6, "TW True/False", R"("true";"ERROR";"false";"ERROR")"),
      NumberStyle(6, "TW Set/Not Set", R"("set";"ERROR";"not set";"ERROR")"),

      StyleRow("TW Arial", 7).Font("Arial"),
      StyleRow("TW Arial Black", 7).Font("Arial Black"),
      StyleRow("TW Arial Narrow", 7).Font("Arial Narrow"),
      StyleRow("TW Courier", 7).Font("Courier"),
      StyleRow("TW Courier New", 7).Font("Courier New"),
      StyleRow("TW Helvetica", 7).Font("Helvetica"),
      StyleRow("TW Times New Roman", 7).Font("Times New Roman"),

      StyleRow("TW Underline", 8).Underline(2),
      StyleRow("TW Double Underline", 8).Underline(-4119),
      StyleRow("TW Fancy Underline", 8).Underline(4),
      StyleRow("TW Double Fancy Underline", 8).Underline(5),
      StyleRow("TW No Underline", 8).Underline(-4142),

      StyleRow("TW HAlign General", 9).HAlign(1),
      StyleRow("TW HAlign Left", 9).HAlign(-4131),
      StyleRow("TW HAlign Right", 9).HAlign(-4152),
      StyleRow("TW HAlign Center", 9).HAlign(-4108),
      StyleRow("TW HAlign Center Across", 9).HAlign(7),
      StyleRow("TW HAlign Justify", 9).HAlign(-4130),
      StyleRow("TW HAlign Distributed", 9).HAlign(-4117),
      StyleRow("TW HAlign Fill", 9).HAlign(5),

      StyleRow("TW VAlign Top", 10).VAlign(-4160),
      StyleRow("TW VAlign Bottom", 10).VAlign(-4107),
      StyleRow("TW VAlign Center", 10).VAlign(-4108),
      StyleRow("TW VAlign Justify", 10).VAlign(-4130),

      StyleRow("TW Light Yellow Background", 11).CellColor(13434879),
      StyleRow("TW Light Blue Background", 11).CellColor(16777164),
      StyleRow("TW Yellow Background", 11).CellColor(65535),
      StyleRow("TW Blue Background", 11).CellColor(16711680),
      StyleRow("TW Red Background", 11).CellColor(255),
      StyleRow("TW Gray Background", 11).CellColor(12632256),
      StyleRow("TW Black Background", 11).CellColor(0),
      StyleRow("TW White Background", 11).CellColor(16777215),

      StyleRow("TW Border Solid Box", 12).Borders(1, 1, true, true, true, true),
      StyleRow("TW Border Dash Box", 12).Borders(-4115, 1, true, true, true, true),
      StyleRow("TW Border Double Box", 12).Borders(-4119, 1, true, true, true, true),
      StyleRow("TW Border Solid Bottom", 12).Borders(1, 1, false, true, false, false),
      StyleRow("TW Border Solid Top Bottom", 12).Borders(1, 1, true, true, false, false),
      StyleRow("TW Border None", 12).Borders(-4142, 1, false, false, false, false),

      Heading("TW Header", kBold, 18, 4, 0, 16777215, 7),
      Heading("TW Header White on Black", kBold, 18, 4, 16777215, 0, 7),
      Heading("TW Header on Blue", kBold, 18, 4, 0, 16777164, 7),
      Heading("TW Header Small", kRegular, 14, 4, 0, 16777215, 7),
      Heading("TW Header Small White on Black", kRegular, 14, 4, 16777215, 0, 7),
      Heading("TW Header Small on Blue", kRegular, 14, 4, 0, 16777164, 7),
      Heading("TW Column Header", kBold, 10, 4, 0, 16777215, -4108).Borders(-4142, 1, false, false, false, false),
      Heading("TW Column Header Italics", kBoldItalic, 10, 4, 0, 16777215, -4108)
          .Borders(-4142, 1, false, false, false, false),
      Heading("TW Column Header Double", kBold, 12, 5, 0, 16777215, -4108)
          .Borders(-4142, 1, false, false, false, false),
      Heading("TW Column Header Border", kBoldItalic, 12, -4142, 0, 16777215, -4108)
          .Borders(1, -4138, false, true, false, false),
      Heading("TW Primary Row Label", kBoldItalic, 10, -4142, 0, 16777215, -4131).Indents(0),
      Heading("TW Secondary Row Label", kItalic, 10, -4142, 0, 16777215, -4131).Indents(1),
      Heading("TW Tertiary Row Label", kItalic, 8, -4142, 0, 16777215, -4131).Indents(2),
      Heading("TW Notes", kItalic, 8, -4142, 0, 16777215, -4131).Indents(0),
      Heading("TW Notes Center", kItalic, 8, -4142, 0, 16777215, 7).Indents(0),
      StyleRow("TW Highlight Black on Yellow", 13)
          .FontStyle(true, false)
          .FontColor(0)
          .CellColor(65535)
          .Borders(-4119, 1, true, true, true, true),
      StyleRow("TW Highlight Red on Yellow", 13)
          .FontStyle(true, false)
          .FontColor(255)
          .CellColor(65535)
          .Borders(-4119, 1, true, true, true, true),
      StyleRow("TW Highlight Black on Blue", 13)
          .FontStyle(true, false)
          .FontColor(0)
          .CellColor(16777164)
          .Borders(-4119, 1, true, true, true, true),
      StyleRow("TW Highlight Black on Orange", 13)
          .FontStyle(true, false)
          .FontColor(0)
          .CellColor(39423)
          .Borders(1, 1, true, true, true, true),
      Off(),
  };
}

}  // namespace

void cUserSettings::LoadDefaultStyles() {
  Styles = std::make_shared<cStyles>();
  for (const StyleRow& row : DefaultStyleTable()) {
    vba::ResumeNext([&] { Styles->Add(row.Make(), "", 0, false); });
  }
}
