#pragma once
// The commands' test world: the model's (one workbook, both library wrappers)
// with the default settings live and their 36 cycle names handed to the
// hot-key manager, as start-up leaves them.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Dispatcher.h"
#include "libs/base/iHotKeys.h"
#include "libs/base/iProduct.h"
#include "libs/excel/iUndoRedo.h"
#include "model/ModelFixture.h"
#include "model/cLongToggle.h"
#include "model/cStyleToggle.h"
#include "model/cStyles.h"
#include "model/cUserSettings.h"
#include "platform/excel/FormatConditions.h"
#include "platform/vba/Convert.h"

// The 36 cycles in hand-over order, with their macro indexes.
struct CycleRow {
  int32_t macroIndex;
  std::shared_ptr<cStyleToggle> cUserSettings::*styleField;  // one of the two is set
  std::shared_ptr<cLongToggle> cUserSettings::*valueField;
};

inline std::vector<CycleRow> CycleRows() {
  using S = cUserSettings;
  std::vector<CycleRow> rows;
  const std::vector<std::shared_ptr<cStyleToggle> S::*> styles = {
      &S::GeneralStyleToggle, &S::CurrencyStyleToggle, &S::PercentStyleToggle,  &S::MultipleStyleToggle,
      &S::DateStyleToggle,    &S::BinaryStyleToggle,   &S::UnderlineStyleToggle, &S::CenterStyleToggle,
      &S::HAlignStyleToggle,  &S::VAlignStyleToggle,   &S::BorderStyleToggle,    &S::CellColorStyleToggle,
      &S::MyStyleToggle1,     &S::MyStyleToggle2,      &S::MyStyleToggle3,       &S::MyStyleToggle4,
      &S::MyStyleToggle5,     &S::MyStyleToggle6,      &S::MyStyleToggle7,       &S::MyStyleToggle8,
      &S::MyStyleToggle9,     &S::MyStyleToggle10,     &S::MyStyleToggle11,      &S::MyStyleToggle12,
      &S::MyStyleToggle13,    &S::MyStyleToggle14,     &S::MyStyleToggle15};
  int32_t index = 19;
  for (auto field : styles) rows.push_back({index++, field, nullptr});
  const std::vector<std::pair<int32_t, std::shared_ptr<cLongToggle> S::*>> values = {
      {46, &S::MyColorToggle1}, {47, &S::MyColorToggle2}, {48, &S::MyColorToggle3},
      {49, &S::MyColorToggle4}, {50, &S::MyColorToggle5}, {58, &S::IndentToggle},
      {97, &S::RightIndentToggle}, {59, &S::RowHeightToggle}, {60, &S::ColWidthToggle}};
  for (auto [i, field] : values) rows.push_back({i, nullptr, field});
  return rows;
}

class CommandFixture : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    settings = std::make_shared<cUserSettings>();
    settings->LoadDefaults();
    mTWX::gSettings = settings;
    for (const CycleRow& row : CycleRows()) HotKeys().SetMacroName(row.macroIndex, CycleName(row));
    HotKeys().ApplyMacroNames();
  }

  std::string CycleName(const CycleRow& row) const {
    return row.styleField ? (settings.get()->*row.styleField)->Name : (settings.get()->*row.valueField)->Name;
  }

  static TWBaseLib::iHotKeys& HotKeys() { return *mTWX::gBaseLib->iHotKeys(); }
  static TWXLLib::iUndoRedo& Undo() { return *mTWX::gXLLib->iUndoRedo(); }
  static TWBaseLib::iProduct& Product() { return *mTWX::gBaseLib->iProduct(); }

  // Selects the cells and runs the macro id through the dispatcher.
  bool Run(const vba::Variant& id) { return mTWX::RunMacroByIndex(id); }
  bool RunOn(const std::string& a1, const vba::Variant& id) {
    R(a1)->Select();
    return Run(id);
  }

  // The 1-based positions of the cycle's members that count as applied to
  // the range, in order.
  static std::vector<int32_t> Shown(const cStyleToggle& cycle, const std::shared_ptr<excel::Range>& range) {
    std::vector<int32_t> shown;
    for (int32_t i = 1; i <= cycle.Styles->Count(); ++i)
      if (cycle.Styles->At(i) && cycle.Styles->At(i)->IsApplied(range)) shown.push_back(i);
    return shown;
  }

  int32_t ConditionCount(const std::string& a1) { return R(a1)->FormatConditions()->Count(); }

  // One conditional format on the cells, as a user might have left there.
  void AddCondition(const std::string& a1) {
    R(a1)->FormatConditions()->Add(excel::xlCellValue, excel::xlEqual, "7");
  }

  std::shared_ptr<cUserSettings> settings;
};
