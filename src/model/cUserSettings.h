#pragma once
// Every user preference: the style library, the paintbrush and sheet styles,
// the AutoColor, Smart Copy, Smart Fill and formula-spacing options, and the
// 36 cycles (9 value cycles, 27 style cycles).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/vba/Variant.h"

class cStyle;
class cStyles;
class cStyleToggle;
class cLongToggle;

class cUserSettings : public vba::Object {
 public:
  // A new object holds an empty library and empty values everywhere else.
  cUserSettings();
  std::string TypeName() const override { return "cUserSettings"; }

  // The 97 fields in declaration order.
  std::shared_ptr<cStyles> Styles;
  std::shared_ptr<cStyle> TWPaintbrushStyle;
  std::shared_ptr<cStyle> SheetStyle;
  std::string ErrorMsg;
  bool bTrainingModule = false;
  int32_t ZoomInterval = 0;
  bool bAutoColorOn = false;
  bool bAutoColorHyperlinks = false;
  bool bAutoColorText = false;
  bool bAutoColorDate = false;
  int32_t InputColor = 0;
  int32_t FormulaColor = 0;
  int32_t WksLinkColor = 0;
  int32_t WkbLinkColor = 0;
  int32_t HyperLinkColor = 0;
  int32_t PartialInputColor = 0;
  std::string SmartCopyRightIntervals;
  int32_t SmartCopyRightIntervalValue = 0;
  std::string SmartCopyRightRule;
  bool bSmartCopyRightSkip = false;
  bool bSmartCopyRightFormulas = false;
  bool bSmartCopyRightValues = false;
  bool bSmartCopyRightText = false;
  std::string SmartCopyRightOp;
  std::string SmartCopyRightValue;
  bool bSmartCopyRightFormat = false;
  bool bSmartCopyRightAdjust = false;
  bool bSmartCopyRightShow = false;
  std::string SmartCopyDownIntervals;
  int32_t SmartCopyDownIntervalValue = 0;
  std::string SmartCopyDownRule;
  bool bSmartCopyDownSkip = false;
  bool bSmartCopyDownFormulas = false;
  bool bSmartCopyDownValues = false;
  bool bSmartCopyDownText = false;
  std::string SmartCopyDownOp;
  std::string SmartCopyDownValue;
  bool bSmartCopyDownFormat = false;
  bool bSmartCopyDownAdjust = false;
  bool bSmartCopyDownShow = false;
  vba::Date SmartFillDatesStartDate;
  vba::Date SmartFillDatesEndDate;
  std::string SmartFillDatesDateUnit;
  std::shared_ptr<cStyle> SmartFillDatesStyle;
  bool bSmartFillDatesAcross = false;
  int32_t SmartFillDatesSpacing = 0;
  bool bSmartFillDatesShow = false;
  int32_t SmartFillNumbersStartValue = 0;
  int32_t SmartFillNumbersEndValue = 0;
  int32_t SmartFillNumbersInterval = 0;
  int32_t SmartFillNumbersType = 0;
  std::shared_ptr<cStyle> SmartFillNumbersStyle;
  int32_t SmartFillNumbersSpacing = 0;
  bool bSmartFillNumbersAcross = false;
  bool bSmartFillNumbersShow = false;
  int32_t SmartFmlaRowSpacingFmlaRows = 0;
  int32_t SmartFmlaRowSpacingReferenceRows = 0;
  bool bSmartFmlaRowSpacingShow = false;
  int32_t SmartFmlaColSpacingFmlaCols = 0;
  int32_t SmartFmlaColSpacingReferenceCols = 0;
  bool bSmartFmlaColSpacingShow = false;
  std::shared_ptr<cLongToggle> IndentToggle;
  std::shared_ptr<cLongToggle> RightIndentToggle;
  std::shared_ptr<cLongToggle> RowHeightToggle;
  std::shared_ptr<cLongToggle> ColWidthToggle;
  std::shared_ptr<cLongToggle> MyColorToggle1;
  std::shared_ptr<cLongToggle> MyColorToggle2;
  std::shared_ptr<cLongToggle> MyColorToggle3;
  std::shared_ptr<cLongToggle> MyColorToggle4;
  std::shared_ptr<cLongToggle> MyColorToggle5;
  std::shared_ptr<cStyleToggle> GeneralStyleToggle;
  std::shared_ptr<cStyleToggle> CurrencyStyleToggle;
  std::shared_ptr<cStyleToggle> PercentStyleToggle;
  std::shared_ptr<cStyleToggle> MultipleStyleToggle;
  std::shared_ptr<cStyleToggle> DateStyleToggle;
  std::shared_ptr<cStyleToggle> BinaryStyleToggle;
  std::shared_ptr<cStyleToggle> UnderlineStyleToggle;
  std::shared_ptr<cStyleToggle> CenterStyleToggle;
  std::shared_ptr<cStyleToggle> HAlignStyleToggle;
  std::shared_ptr<cStyleToggle> VAlignStyleToggle;
  std::shared_ptr<cStyleToggle> BorderStyleToggle;
  std::shared_ptr<cStyleToggle> CellColorStyleToggle;
  std::shared_ptr<cStyleToggle> MyStyleToggle1;
  std::shared_ptr<cStyleToggle> MyStyleToggle2;
  std::shared_ptr<cStyleToggle> MyStyleToggle3;
  std::shared_ptr<cStyleToggle> MyStyleToggle4;
  std::shared_ptr<cStyleToggle> MyStyleToggle5;
  std::shared_ptr<cStyleToggle> MyStyleToggle6;
  std::shared_ptr<cStyleToggle> MyStyleToggle7;
  std::shared_ptr<cStyleToggle> MyStyleToggle8;
  std::shared_ptr<cStyleToggle> MyStyleToggle9;
  std::shared_ptr<cStyleToggle> MyStyleToggle10;
  std::shared_ptr<cStyleToggle> MyStyleToggle11;
  std::shared_ptr<cStyleToggle> MyStyleToggle12;
  std::shared_ptr<cStyleToggle> MyStyleToggle13;
  std::shared_ptr<cStyleToggle> MyStyleToggle14;
  std::shared_ptr<cStyleToggle> MyStyleToggle15;

  // Every field to its built-in default; a new library, new cycles.
  void LoadDefaults();
  // The working copy: a library and cycles of its own; the Smart Fill style
  // fields still refer to this object's styles.
  std::shared_ptr<cUserSettings> Copy() const;

 private:
  void LoadDefaultStyles();
  void LoadDefaultPaintbrushStyle();
  void LoadDefaultSheetStyle();
  void LoadDefaultAutoColor();
  void LoadDefaultSmartCopy();
  void LoadDefaultSmartFill();
  void LoadDefaultFmlaSpacing();
  void LoadDefaultIndentToggles();
  void LoadDefaultRowHeightToggle();
  void LoadDefaultColWidthToggle();
  void LoadDefaultColorToggles();
  void LoadDefaultGeneralStyleToggle();
  void LoadDefaultCurrencyStyleToggle();
  void LoadDefaultPercentStyleToggle();
  void LoadDefaultMultipleStyleToggle();
  void LoadDefaultDateStyleToggle();
  void LoadDefaultBinaryStyleToggle();
  void LoadDefaultUnderlineStyleToggle();
  void LoadDefaultCenterStyleToggle();
  void LoadDefaultHAlignStyleToggle();
  void LoadDefaultVAlignStyleToggle();
  void LoadDefaultCellColorStyleToggle();
  void LoadDefaultBorderStyleToggle();
  void LoadDefaultMyStyleToggles();

  // A field left without a cycle gets a new empty one, so that no settings
  // object handed out by LoadDefaults or Copy lacks a cycle.
  void FillMissingCycles();
};
