#pragma once
// Gives every one of the 97 fields of a settings object a value no default
// has, with new objects throughout: a small library of its own, style fields
// and cycle members taken from it, cycles with other names, levels and values.

#include <memory>
#include <string>

#include "model/Factories.h"
#include "model/cLongToggle.h"
#include "model/cStyleToggle.h"
#include "model/cStyles.h"
#include "model/cUserSettings.h"
#include "platform/vba/DateTime.h"
#include "platform/vba/ValueList.h"

inline void FillEveryField(cUserSettings& s) {
  s.Styles = std::make_shared<cStyles>();
  for (const char* name : {"User A", "User B", "User C"}) {
    // A number format and a bold font, every other group transparent.
    auto style = mTWX::NewStyle(name, std::string("0.0 \"") + name + "\"", true, false, -4142, "Arial", 10, 0, 0,
                                16777215, false, 1, -4107, false, false, -4128, std::string("made for ") + name, true,
                                false, true, true, true, false, true, true, true, true, true, true, true, true, 0,
                                -4142, 1, 0, true, true, true, true, false, true, 14);
    s.Styles->Add(style, "", 0, false);
  }
  auto a = s.Styles->ItemByName("User A"), b = s.Styles->ItemByName("User B"), c = s.Styles->ItemByName("User C");
  s.TWPaintbrushStyle = b;
  s.SheetStyle = c;
  s.ErrorMsg = "\"ERR\"";
  s.bTrainingModule = false;
  s.ZoomInterval = 25;
  s.bAutoColorOn = !s.bAutoColorOn;
  s.bAutoColorHyperlinks = !s.bAutoColorHyperlinks;
  s.bAutoColorText = !s.bAutoColorText;
  s.bAutoColorDate = !s.bAutoColorDate;
  s.InputColor = 101;
  s.FormulaColor = 102;
  s.WksLinkColor = 103;
  s.WkbLinkColor = 104;
  s.HyperLinkColor = 105;
  s.PartialInputColor = 106;
  s.SmartCopyRightIntervals = "ALL";
  s.SmartCopyRightIntervalValue = 7;
  s.SmartCopyRightRule = "ALWAYS";
  s.bSmartCopyRightSkip = false;
  s.bSmartCopyRightFormulas = true;
  s.bSmartCopyRightValues = true;
  s.bSmartCopyRightText = false;
  s.SmartCopyRightOp = "GREATER THAN";
  s.SmartCopyRightValue = "12";
  s.bSmartCopyRightFormat = false;
  s.bSmartCopyRightAdjust = true;
  s.bSmartCopyRightShow = false;
  s.SmartCopyDownIntervals = "ALL";
  s.SmartCopyDownIntervalValue = 8;
  s.SmartCopyDownRule = "ALWAYS";
  s.bSmartCopyDownSkip = false;
  s.bSmartCopyDownFormulas = true;
  s.bSmartCopyDownValues = true;
  s.bSmartCopyDownText = false;
  s.SmartCopyDownOp = "LESS THAN";
  s.SmartCopyDownValue = "-3";
  s.bSmartCopyDownFormat = false;
  s.bSmartCopyDownAdjust = true;
  s.bSmartCopyDownShow = false;
  s.SmartFillDatesStartDate = vba::DateSerial(2001, 3, 4);
  s.SmartFillDatesEndDate = vba::DateSerial(2002, 5, 6);
  s.SmartFillDatesDateUnit = "yyyy";
  s.SmartFillDatesStyle = a;
  s.bSmartFillDatesAcross = false;
  s.SmartFillDatesSpacing = 3;
  s.bSmartFillDatesShow = false;
  s.SmartFillNumbersStartValue = 5;
  s.SmartFillNumbersEndValue = 50;
  s.SmartFillNumbersInterval = 5;
  s.SmartFillNumbersType = 3;
  s.SmartFillNumbersStyle = b;
  s.SmartFillNumbersSpacing = 2;
  s.bSmartFillNumbersAcross = true;
  s.bSmartFillNumbersShow = false;
  s.SmartFmlaRowSpacingFmlaRows = 4;
  s.SmartFmlaRowSpacingReferenceRows = 3;
  s.bSmartFmlaRowSpacingShow = false;
  s.SmartFmlaColSpacingFmlaCols = 5;
  s.SmartFmlaColSpacingReferenceCols = 4;
  s.bSmartFmlaColSpacingShow = false;

  int n = 0;
  for (auto field : {&cUserSettings::IndentToggle, &cUserSettings::RightIndentToggle, &cUserSettings::RowHeightToggle,
                     &cUserSettings::ColWidthToggle, &cUserSettings::MyColorToggle1, &cUserSettings::MyColorToggle2,
                     &cUserSettings::MyColorToggle3, &cUserSettings::MyColorToggle4, &cUserSettings::MyColorToggle5}) {
    ++n;
    auto cycle = mTWX::NewLongToggle("Value cycle " + std::to_string(n), 1, nullptr, nullptr);
    cycle->Settings->Add(n);
    cycle->Settings->Add(n + 1);
    cycle->LookFors->Add(n + 100);
    cycle->LookFors->Add(n + 101);
    s.*field = cycle;
  }
  n = 0;
  for (auto field :
       {&cUserSettings::GeneralStyleToggle,   &cUserSettings::CurrencyStyleToggle, &cUserSettings::PercentStyleToggle,
        &cUserSettings::MultipleStyleToggle,  &cUserSettings::DateStyleToggle,     &cUserSettings::BinaryStyleToggle,
        &cUserSettings::UnderlineStyleToggle, &cUserSettings::CenterStyleToggle,   &cUserSettings::HAlignStyleToggle,
        &cUserSettings::VAlignStyleToggle,    &cUserSettings::BorderStyleToggle,   &cUserSettings::CellColorStyleToggle,
        &cUserSettings::MyStyleToggle1,       &cUserSettings::MyStyleToggle2,      &cUserSettings::MyStyleToggle3,
        &cUserSettings::MyStyleToggle4,       &cUserSettings::MyStyleToggle5,      &cUserSettings::MyStyleToggle6,
        &cUserSettings::MyStyleToggle7,       &cUserSettings::MyStyleToggle8,      &cUserSettings::MyStyleToggle9,
        &cUserSettings::MyStyleToggle10,      &cUserSettings::MyStyleToggle11,     &cUserSettings::MyStyleToggle12,
        &cUserSettings::MyStyleToggle13,      &cUserSettings::MyStyleToggle14,     &cUserSettings::MyStyleToggle15}) {
    ++n;
    auto cycle = mTWX::NewStyleToggle("Style cycle " + std::to_string(n), 1, nullptr);
    cycle->Styles->Add(n % 2 ? a : c, "", 0, true);
    cycle->Styles->Add(b, "", 0, true);
    s.*field = cycle;
  }
}
