#pragma once
// Deep comparison of settings objects for tests: every field by value (styles
// by their 45 fields, cycles by name, level and members), and checks of which
// objects two settings share. Each function lists what it found, one line a
// finding, so that an expectation of an empty list prints every difference.

#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/cLongToggle.h"
#include "model/cStyle.h"
#include "model/cStyleToggle.h"
#include "model/cStyles.h"
#include "model/cUserSettings.h"
#include "platform/vba/Convert.h"
#include "platform/vba/ValueList.h"

namespace settings_compare {

namespace detail {

inline std::string Show(const std::string& v) { return "\"" + v + "\""; }
inline std::string Show(bool v) { return v ? "True" : "False"; }
inline std::string Show(int32_t v) { return std::to_string(v); }
inline std::string Show(vba::Date v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", v.serial);
  return text;
}

template <class T>
void Field(std::vector<std::string>& out, const std::string& where, const char* name, const T& a, const T& b) {
  if (!(a == b)) out.push_back(where + name + ": " + Show(a) + " vs " + Show(b));
}

inline std::vector<std::shared_ptr<cStyle>> Entries(const std::shared_ptr<cStyles>& list) {
  std::vector<std::shared_ptr<cStyle>> entries;
  if (!list) return entries;
  for (int32_t i = 1; i <= list->Count(); ++i) entries.push_back(list->Item(i));
  return entries;
}

// The entries as written: numbers compare by value (the text "17" equals 17),
// anything else by its text.
inline bool SameEntry(const vba::Variant& a, const vba::Variant& b) {
  auto x = vba::NumberOf(a), y = vba::NumberOf(b);
  if (x || y) return x && y && *x == *y;
  return vba::CStr(a) == vba::CStr(b);
}

inline std::string ShowEntry(const vba::Variant& v) {
  if (auto n = vba::NumberOf(v)) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", *n);
    return text;
  }
  return "\"" + vba::CStr(v) + "\"";
}

inline void ValueList(std::vector<std::string>& out, const std::string& where, const std::shared_ptr<vba::ValueList>& a,
                      const std::shared_ptr<vba::ValueList>& b) {
  if (!a || !b) {
    if (a || b) out.push_back(where + ": one list is missing");
    return;
  }
  if (a->Count() != b->Count()) {
    out.push_back(where + ".Count: " + std::to_string(a->Count()) + " vs " + std::to_string(b->Count()));
    return;
  }
  for (int32_t i = 1; i <= a->Count(); ++i) {
    if (!SameEntry(a->Item(i), b->Item(i)))
      out.push_back(where + "(" + std::to_string(i) + "): " + ShowEntry(a->Item(i)) + " vs " + ShowEntry(b->Item(i)));
  }
}

}  // namespace detail

// The 45 fields of two styles.
inline std::vector<std::string> StyleDifferences(const cStyle& a, const cStyle& b, const std::string& where = "") {
  std::vector<std::string> out;
#define VELOMARK_STYLE_FIELD(f) detail::Field(out, where, #f, a.f, b.f)
  VELOMARK_STYLE_FIELD(FriendlyName);
  VELOMARK_STYLE_FIELD(NumberFormat);
  VELOMARK_STYLE_FIELD(FontName);
  VELOMARK_STYLE_FIELD(Size);
  VELOMARK_STYLE_FIELD(Bold);
  VELOMARK_STYLE_FIELD(Italics);
  VELOMARK_STYLE_FIELD(Underline);
  VELOMARK_STYLE_FIELD(FontColor);
  VELOMARK_STYLE_FIELD(AsFontColor);
  VELOMARK_STYLE_FIELD(CellColor);
  VELOMARK_STYLE_FIELD(AsCellColorIndex);
  VELOMARK_STYLE_FIELD(HorizontalAlignment);
  VELOMARK_STYLE_FIELD(VerticalAlignment);
  VELOMARK_STYLE_FIELD(Orientation);
  VELOMARK_STYLE_FIELD(Indents);
  VELOMARK_STYLE_FIELD(ShrinkToFit);
  VELOMARK_STYLE_FIELD(WrapText);
  VELOMARK_STYLE_FIELD(FontStrikeThrough);
  VELOMARK_STYLE_FIELD(AccessLevel);
  VELOMARK_STYLE_FIELD(Comments);
  VELOMARK_STYLE_FIELD(BorderStyle);
  VELOMARK_STYLE_FIELD(BorderWeight);
  VELOMARK_STYLE_FIELD(BorderColor);
  VELOMARK_STYLE_FIELD(AsBorderColorIndex);
  VELOMARK_STYLE_FIELD(bBorderTop);
  VELOMARK_STYLE_FIELD(bBorderBottom);
  VELOMARK_STYLE_FIELD(bBorderLeft);
  VELOMARK_STYLE_FIELD(bBorderRight);
  VELOMARK_STYLE_FIELD(bBordersInternal);
  VELOMARK_STYLE_FIELD(bTransNumberFormat);
  VELOMARK_STYLE_FIELD(bTransFontSetting);
  VELOMARK_STYLE_FIELD(bTransFontStyle);
  VELOMARK_STYLE_FIELD(bTransFontSize);
  VELOMARK_STYLE_FIELD(bTransUnderline);
  VELOMARK_STYLE_FIELD(bTransFontColor);
  VELOMARK_STYLE_FIELD(bTransCellColor);
  VELOMARK_STYLE_FIELD(bTransHorizontalAlignment);
  VELOMARK_STYLE_FIELD(bTransVerticalAlignment);
  VELOMARK_STYLE_FIELD(bTransOrientation);
  VELOMARK_STYLE_FIELD(bTransIndents);
  VELOMARK_STYLE_FIELD(bTransShrinkToFit);
  VELOMARK_STYLE_FIELD(bTransWrapText);
  VELOMARK_STYLE_FIELD(bTransStrikeThrough);
  VELOMARK_STYLE_FIELD(bTransBorders);
  VELOMARK_STYLE_FIELD(Category);
#undef VELOMARK_STYLE_FIELD
  return out;
}

namespace detail {

inline void Style(std::vector<std::string>& out, const std::string& where, const std::shared_ptr<cStyle>& a,
                  const std::shared_ptr<cStyle>& b) {
  if (!a || !b) {
    if (a || b) out.push_back(where + ": " + (a ? "a style" : "empty") + " vs " + (b ? "a style" : "empty"));
    return;
  }
  for (auto& d : StyleDifferences(*a, *b, where + ".")) out.push_back(std::move(d));
}

inline void StyleList(std::vector<std::string>& out, const std::string& where, const std::shared_ptr<cStyles>& a,
                      const std::shared_ptr<cStyles>& b) {
  auto x = Entries(a), y = Entries(b);
  if (x.size() != y.size()) {
    out.push_back(where + ".Count: " + std::to_string(x.size()) + " vs " + std::to_string(y.size()));
    return;
  }
  for (size_t i = 0; i < x.size(); ++i) Style(out, where + "(" + std::to_string(i + 1) + ")", x[i], y[i]);
}

inline void LongToggle(std::vector<std::string>& out, const std::string& where, const std::shared_ptr<cLongToggle>& a,
                       const std::shared_ptr<cLongToggle>& b) {
  if (!a || !b) {
    if (a || b) out.push_back(where + ": one cycle is missing");
    return;
  }
  Field(out, where + ".", "Name", a->Name, b->Name);
  Field(out, where + ".", "AccessLevel", a->AccessLevel, b->AccessLevel);
  ValueList(out, where + ".Settings", a->Settings, b->Settings);
  ValueList(out, where + ".LookFors", a->LookFors, b->LookFors);
}

inline void StyleToggle(std::vector<std::string>& out, const std::string& where, const std::shared_ptr<cStyleToggle>& a,
                        const std::shared_ptr<cStyleToggle>& b) {
  if (!a || !b) {
    if (a || b) out.push_back(where + ": one cycle is missing");
    return;
  }
  Field(out, where + ".", "Name", a->Name, b->Name);
  Field(out, where + ".", "AccessLevel", a->AccessLevel, b->AccessLevel);
  StyleList(out, where + ".Styles", a->Styles, b->Styles);
}

}  // namespace detail

// Every one of the 97 fields of two settings objects, by value.
inline std::vector<std::string> Differences(const cUserSettings& a, const cUserSettings& b) {
  std::vector<std::string> out;
  detail::StyleList(out, "Styles", a.Styles, b.Styles);
#define VELOMARK_STYLE(f) detail::Style(out, #f, a.f, b.f)
#define VELOMARK_VALUE(f) detail::Field(out, "", #f, a.f, b.f)
#define VELOMARK_LONG_TOGGLE(f) detail::LongToggle(out, #f, a.f, b.f)
#define VELOMARK_STYLE_TOGGLE(f) detail::StyleToggle(out, #f, a.f, b.f)
  VELOMARK_STYLE(TWPaintbrushStyle);
  VELOMARK_STYLE(SheetStyle);
  VELOMARK_VALUE(ErrorMsg);
  VELOMARK_VALUE(bTrainingModule);
  VELOMARK_VALUE(ZoomInterval);
  VELOMARK_VALUE(bAutoColorOn);
  VELOMARK_VALUE(bAutoColorHyperlinks);
  VELOMARK_VALUE(bAutoColorText);
  VELOMARK_VALUE(bAutoColorDate);
  VELOMARK_VALUE(InputColor);
  VELOMARK_VALUE(FormulaColor);
  VELOMARK_VALUE(WksLinkColor);
  VELOMARK_VALUE(WkbLinkColor);
  VELOMARK_VALUE(HyperLinkColor);
  VELOMARK_VALUE(PartialInputColor);
  VELOMARK_VALUE(SmartCopyRightIntervals);
  VELOMARK_VALUE(SmartCopyRightIntervalValue);
  VELOMARK_VALUE(SmartCopyRightRule);
  VELOMARK_VALUE(bSmartCopyRightSkip);
  VELOMARK_VALUE(bSmartCopyRightFormulas);
  VELOMARK_VALUE(bSmartCopyRightValues);
  VELOMARK_VALUE(bSmartCopyRightText);
  VELOMARK_VALUE(SmartCopyRightOp);
  VELOMARK_VALUE(SmartCopyRightValue);
  VELOMARK_VALUE(bSmartCopyRightFormat);
  VELOMARK_VALUE(bSmartCopyRightAdjust);
  VELOMARK_VALUE(bSmartCopyRightShow);
  VELOMARK_VALUE(SmartCopyDownIntervals);
  VELOMARK_VALUE(SmartCopyDownIntervalValue);
  VELOMARK_VALUE(SmartCopyDownRule);
  VELOMARK_VALUE(bSmartCopyDownSkip);
  VELOMARK_VALUE(bSmartCopyDownFormulas);
  VELOMARK_VALUE(bSmartCopyDownValues);
  VELOMARK_VALUE(bSmartCopyDownText);
  VELOMARK_VALUE(SmartCopyDownOp);
  VELOMARK_VALUE(SmartCopyDownValue);
  VELOMARK_VALUE(bSmartCopyDownFormat);
  VELOMARK_VALUE(bSmartCopyDownAdjust);
  VELOMARK_VALUE(bSmartCopyDownShow);
  VELOMARK_VALUE(SmartFillDatesStartDate);
  VELOMARK_VALUE(SmartFillDatesEndDate);
  VELOMARK_VALUE(SmartFillDatesDateUnit);
  VELOMARK_STYLE(SmartFillDatesStyle);
  VELOMARK_VALUE(bSmartFillDatesAcross);
  VELOMARK_VALUE(SmartFillDatesSpacing);
  VELOMARK_VALUE(bSmartFillDatesShow);
  VELOMARK_VALUE(SmartFillNumbersStartValue);
  VELOMARK_VALUE(SmartFillNumbersEndValue);
  VELOMARK_VALUE(SmartFillNumbersInterval);
  VELOMARK_VALUE(SmartFillNumbersType);
  VELOMARK_STYLE(SmartFillNumbersStyle);
  VELOMARK_VALUE(SmartFillNumbersSpacing);
  VELOMARK_VALUE(bSmartFillNumbersAcross);
  VELOMARK_VALUE(bSmartFillNumbersShow);
  VELOMARK_VALUE(SmartFmlaRowSpacingFmlaRows);
  VELOMARK_VALUE(SmartFmlaRowSpacingReferenceRows);
  VELOMARK_VALUE(bSmartFmlaRowSpacingShow);
  VELOMARK_VALUE(SmartFmlaColSpacingFmlaCols);
  VELOMARK_VALUE(SmartFmlaColSpacingReferenceCols);
  VELOMARK_VALUE(bSmartFmlaColSpacingShow);
  VELOMARK_LONG_TOGGLE(IndentToggle);
  VELOMARK_LONG_TOGGLE(RightIndentToggle);
  VELOMARK_LONG_TOGGLE(RowHeightToggle);
  VELOMARK_LONG_TOGGLE(ColWidthToggle);
  VELOMARK_LONG_TOGGLE(MyColorToggle1);
  VELOMARK_LONG_TOGGLE(MyColorToggle2);
  VELOMARK_LONG_TOGGLE(MyColorToggle3);
  VELOMARK_LONG_TOGGLE(MyColorToggle4);
  VELOMARK_LONG_TOGGLE(MyColorToggle5);
  VELOMARK_STYLE_TOGGLE(GeneralStyleToggle);
  VELOMARK_STYLE_TOGGLE(CurrencyStyleToggle);
  VELOMARK_STYLE_TOGGLE(PercentStyleToggle);
  VELOMARK_STYLE_TOGGLE(MultipleStyleToggle);
  VELOMARK_STYLE_TOGGLE(DateStyleToggle);
  VELOMARK_STYLE_TOGGLE(BinaryStyleToggle);
  VELOMARK_STYLE_TOGGLE(UnderlineStyleToggle);
  VELOMARK_STYLE_TOGGLE(CenterStyleToggle);
  VELOMARK_STYLE_TOGGLE(HAlignStyleToggle);
  VELOMARK_STYLE_TOGGLE(VAlignStyleToggle);
  VELOMARK_STYLE_TOGGLE(BorderStyleToggle);
  VELOMARK_STYLE_TOGGLE(CellColorStyleToggle);
  VELOMARK_STYLE_TOGGLE(MyStyleToggle1);
  VELOMARK_STYLE_TOGGLE(MyStyleToggle2);
  VELOMARK_STYLE_TOGGLE(MyStyleToggle3);
  VELOMARK_STYLE_TOGGLE(MyStyleToggle4);
  VELOMARK_STYLE_TOGGLE(MyStyleToggle5);
  VELOMARK_STYLE_TOGGLE(MyStyleToggle6);
  VELOMARK_STYLE_TOGGLE(MyStyleToggle7);
  VELOMARK_STYLE_TOGGLE(MyStyleToggle8);
  VELOMARK_STYLE_TOGGLE(MyStyleToggle9);
  VELOMARK_STYLE_TOGGLE(MyStyleToggle10);
  VELOMARK_STYLE_TOGGLE(MyStyleToggle11);
  VELOMARK_STYLE_TOGGLE(MyStyleToggle12);
  VELOMARK_STYLE_TOGGLE(MyStyleToggle13);
  VELOMARK_STYLE_TOGGLE(MyStyleToggle14);
  VELOMARK_STYLE_TOGGLE(MyStyleToggle15);
#undef VELOMARK_STYLE
#undef VELOMARK_VALUE
#undef VELOMARK_LONG_TOGGLE
#undef VELOMARK_STYLE_TOGGLE
  return out;
}

// The 9 value cycles and the 27 style cycles of a settings object, by field name.
inline std::vector<std::pair<std::string, std::shared_ptr<cLongToggle>>> ValueCycles(const cUserSettings& s) {
  return {{"IndentToggle", s.IndentToggle},       {"RightIndentToggle", s.RightIndentToggle},
          {"RowHeightToggle", s.RowHeightToggle}, {"ColWidthToggle", s.ColWidthToggle},
          {"MyColorToggle1", s.MyColorToggle1},   {"MyColorToggle2", s.MyColorToggle2},
          {"MyColorToggle3", s.MyColorToggle3},   {"MyColorToggle4", s.MyColorToggle4},
          {"MyColorToggle5", s.MyColorToggle5}};
}

inline std::vector<std::pair<std::string, std::shared_ptr<cStyleToggle>>> StyleCycles(const cUserSettings& s) {
  return {{"GeneralStyleToggle", s.GeneralStyleToggle},
          {"CurrencyStyleToggle", s.CurrencyStyleToggle},
          {"PercentStyleToggle", s.PercentStyleToggle},
          {"MultipleStyleToggle", s.MultipleStyleToggle},
          {"DateStyleToggle", s.DateStyleToggle},
          {"BinaryStyleToggle", s.BinaryStyleToggle},
          {"UnderlineStyleToggle", s.UnderlineStyleToggle},
          {"CenterStyleToggle", s.CenterStyleToggle},
          {"HAlignStyleToggle", s.HAlignStyleToggle},
          {"VAlignStyleToggle", s.VAlignStyleToggle},
          {"BorderStyleToggle", s.BorderStyleToggle},
          {"CellColorStyleToggle", s.CellColorStyleToggle},
          {"MyStyleToggle1", s.MyStyleToggle1},
          {"MyStyleToggle2", s.MyStyleToggle2},
          {"MyStyleToggle3", s.MyStyleToggle3},
          {"MyStyleToggle4", s.MyStyleToggle4},
          {"MyStyleToggle5", s.MyStyleToggle5},
          {"MyStyleToggle6", s.MyStyleToggle6},
          {"MyStyleToggle7", s.MyStyleToggle7},
          {"MyStyleToggle8", s.MyStyleToggle8},
          {"MyStyleToggle9", s.MyStyleToggle9},
          {"MyStyleToggle10", s.MyStyleToggle10},
          {"MyStyleToggle11", s.MyStyleToggle11},
          {"MyStyleToggle12", s.MyStyleToggle12},
          {"MyStyleToggle13", s.MyStyleToggle13},
          {"MyStyleToggle14", s.MyStyleToggle14},
          {"MyStyleToggle15", s.MyStyleToggle15}};
}

// Style-cycle members that are not objects of the settings' own library
// (empty entries aside).
inline std::vector<std::string> MembersOutsideLibrary(const cUserSettings& s) {
  std::vector<std::string> out;
  std::set<const cStyle*> library;
  for (const auto& style : detail::Entries(s.Styles)) library.insert(style.get());
  for (const auto& [name, cycle] : StyleCycles(s)) {
    if (!cycle) continue;
    auto members = detail::Entries(cycle->Styles);
    for (size_t i = 0; i < members.size(); ++i) {
      if (members[i] && !library.count(members[i].get()))
        out.push_back(name + "(" + std::to_string(i + 1) + ") \"" + members[i]->FriendlyName + "\"");
    }
  }
  return out;
}

// Objects both settings hold: libraries, styles (library, fields and cycle
// members), cycles and value lists. The Smart Fill style fields are left out
// when told, since a working copy shares them on purpose.
inline std::vector<std::string> SharedObjects(const cUserSettings& a, const cUserSettings& b,
                                              bool ignoreSmartFillStyles = false) {
  struct Holder {
    std::string where;
    const void* object;
  };
  auto collect = [&](const cUserSettings& s) {
    std::vector<Holder> held;
    held.push_back({"Styles", s.Styles.get()});
    auto entries = detail::Entries(s.Styles);
    for (size_t i = 0; i < entries.size(); ++i)
      held.push_back({"Styles(" + std::to_string(i + 1) + ")", entries[i].get()});
    held.push_back({"TWPaintbrushStyle", s.TWPaintbrushStyle.get()});
    held.push_back({"SheetStyle", s.SheetStyle.get()});
    if (!ignoreSmartFillStyles) {
      held.push_back({"SmartFillDatesStyle", s.SmartFillDatesStyle.get()});
      held.push_back({"SmartFillNumbersStyle", s.SmartFillNumbersStyle.get()});
    }
    for (const auto& [name, cycle] : ValueCycles(s)) {
      if (!cycle) continue;
      held.push_back({name, cycle.get()});
      held.push_back({name + ".Settings", cycle->Settings.get()});
      held.push_back({name + ".LookFors", cycle->LookFors.get()});
    }
    for (const auto& [name, cycle] : StyleCycles(s)) {
      if (!cycle) continue;
      held.push_back({name, cycle.get()});
      held.push_back({name + ".Styles", cycle->Styles.get()});
      auto members = detail::Entries(cycle->Styles);
      for (size_t i = 0; i < members.size(); ++i)
        held.push_back({name + "(" + std::to_string(i + 1) + ")", members[i].get()});
    }
    return held;
  };
  std::vector<Holder> x = collect(a);
  std::vector<Holder> y = collect(b);
  std::set<const void*> inB;
  for (const auto& h : y)
    if (h.object) inB.insert(h.object);
  std::vector<std::string> out;
  for (const auto& h : x)
    if (h.object && inB.count(h.object)) out.push_back(h.where);
  return out;
}

}  // namespace settings_compare
