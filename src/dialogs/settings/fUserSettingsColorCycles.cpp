// Color & Other Cycles page and its preview.
#include "dialogs/settings/fUserSettings.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "bridge/Folders.h"
#include "bridge/Globals.h"
#include "bridge/ProductNames.h"
#include "bridge/diTWBaseLib.h"
#include "bridge/diTWXLLib.h"
#include "dialogs/settings/FormSupport.h"
#include "dialogs/style_editor/EditorSupport.h"
#include "libs/base/iWinAPI.h"
#include "libs/excel/iControl.h"
#include "libs/excel/iRange.h"
#include "model/cLongToggle.h"
#include "model/cUserSettings.h"
#include "platform/excel/Font.h"
#include "platform/excel/Range.h"
#include "platform/excel/Sheets.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/shell/Kill.h"
#include "platform/shell/MsgBox.h"
#include "platform/shell/Picture.h"
#include "platform/vba/Convert.h"
#include "platform/vba/Error.h"
#include "platform/vba/ValueList.h"

using settings_form::Message;
using settings_form::Tell;
using settings_form::Working;
using vba::Ref;
using vba::ResumeNext;

namespace {

using LongToggleField = std::shared_ptr<cLongToggle> cUserSettings::*;

constexpr int32_t kMaxSettings = 10;
constexpr const char* kColorInstruction = "Font color to add (double click to edit)";

// Help topics: the colour cycles from 47, the others from 59, by position.
constexpr int32_t kColorHelp = 47;
constexpr int32_t kOtherHelp = 59;

// Messages that name a cycle end with this text after the name.
constexpr int32_t kNameEnd = 3142;

const std::vector<LongToggleField>& ColorCycles() {
  static const std::vector<LongToggleField> cycles = {&cUserSettings::MyColorToggle1, &cUserSettings::MyColorToggle2,
                                                      &cUserSettings::MyColorToggle3, &cUserSettings::MyColorToggle4,
                                                      &cUserSettings::MyColorToggle5};
  return cycles;
}

// The other value cycles in their order on the page, each checked by its own
// kind: indents in steps, row heights and column widths in pixels, where 0
// would hide the row or column.
struct OtherCycle {
  LongToggleField field;
  const char* instruction;
  int32_t least;
  int32_t most;
  int32_t fieldName;  // base text
};

const std::vector<OtherCycle>& OtherCycles() {
  static const std::vector<OtherCycle> cycles = {
      {&cUserSettings::IndentToggle, "Enter setting to add", 0, 15, 3165},
      {&cUserSettings::RightIndentToggle, "Enter setting to add", 0, 15, 3165},
      {&cUserSettings::RowHeightToggle, "Enter setting to add (in pixels)", 1, 546, 3166},
      {&cUserSettings::ColWidthToggle, "Enter setting to add (in pixels)", 1, 1790, 3167},
  };
  return cycles;
}

bool ColorMode(const fUserSettings& f) { return settings_form::Ticked(f.optColorToggles); }

// The other cycle chosen in the combo, or none.
const OtherCycle* ChosenOtherCycle(const fUserSettings& f) {
  const int32_t p = vba::ValueOr([&] { return f.cmbColorToggleName.ListIndex(); }, -1);
  if (p < 0 || size_t(p) >= OtherCycles().size()) return nullptr;
  return &OtherCycles()[size_t(p)];
}

// Text n, the cycle's name and the closing text, joined without separators.
std::string Naming(int32_t n, const cLongToggle& toggle) { return Message(n) + toggle.Name + Message(kNameEnd); }

int32_t SettingsCount(const cLongToggle& toggle) {
  return vba::ValueOr([&] { return Ref(toggle.Settings).Count(); }, 0);
}

// Settings and LookFors change together: an edit LookFors refuses is taken
// back from Settings, so that the two stay parallel. A position LookFors
// lacks (a file may hold it shorter) is left to Settings alone.
int32_t LookForsCount(const cLongToggle& toggle) {
  return vba::ValueOr([&] { return Ref(toggle.LookFors).Count(); }, 0);
}

void AddToBoth(cLongToggle& toggle, int32_t value) {
  vba::ValueList* settings = toggle.Settings.get();
  if (!settings || !ResumeNext([&] { settings->Add(value); })) return;
  if (ResumeNext([&] { Ref(toggle.LookFors).Add(value); })) return;
  ResumeNext([&] { settings->Remove(settings->Count()); });
}

void RemoveFromBoth(cLongToggle& toggle, int32_t position) {
  vba::ValueList* settings = toggle.Settings.get();
  vba::Variant value;
  if (!settings || !ResumeNext([&] { value = settings->Item(position); })) return;
  const int32_t lookFors = LookForsCount(toggle);
  if (!ResumeNext([&] { settings->Remove(position); })) return;
  if (position > lookFors || ResumeNext([&] { Ref(toggle.LookFors).Remove(position); })) return;
  ResumeNext([&] {
    settings->Add(value);
    settings->Move(settings->Count(), position);
  });
}

// A target of 0 or Count + 1 leaves the entry at that end.
void MoveInBoth(cLongToggle& toggle, int32_t from, int32_t to) {
  vba::ValueList* settings = toggle.Settings.get();
  const int32_t lookFors = LookForsCount(toggle);
  if (!settings || !ResumeNext([&] { settings->Move(from, to); })) return;
  if (from > lookFors || ResumeNext([&] { Ref(toggle.LookFors).Move(from, to); })) return;
  ResumeNext([&] { settings->Move(std::max(1, std::min(to, settings->Count())), from); });
}

void SelectSetting(fUserSettings& f, int32_t index) {
  ResumeNext([&] { f.lstColorsInToggle.ListIndex(index); });
}

int32_t ListCount(const forms::ListBox& list) {
  return vba::ValueOr([&] { return list.ListCount(); }, 0);
}

// The list position of the chosen setting, or -1 once the user has been
// told what is missing: noCycle, or the cycle's name between the two texts.
int32_t ChosenSetting(fUserSettings& f, const std::string& noCycle, const std::string& before,
                      const std::string& after) {
  if (!f.SelectedLongToggle) {
    Tell(noCycle);
    return -1;
  }
  const int32_t i = vba::ValueOr([&] { return f.lstColorsInToggle.ListIndex(); }, -1);
  if (i < 0) Tell(before + f.SelectedLongToggle->Name + after);
  return i;
}

}  // namespace

void fUserSettings::BindColorCycles() {
  optColorToggles.Change = [this] { optColorToggles_Change(); };
  cmbColorToggleName.Change = [this] { cmbColorToggleName_Change(); };
  btnRenameColorToggle.Click = [this] { btnRenameColorToggle_Click(); };
  btnAddColor.Click = [this] { btnAddColor_Click(); };
  btnRemoveColor.Click = [this] { btnRemoveColor_Click(); };
  btnMoveUpColor.Click = [this] { btnMoveUpColor_Click(); };
  btnMoveDownColor.Click = [this] { btnMoveDownColor_Click(); };
  lblNewColor.DblClick = [this](bool&) { lblNewColor_DblClick(); };
  lstColorsInToggle.DblClick = [this](bool&) { lstColorsInToggle_DblClick(); };
}

void fUserSettings::optColorToggles_Change() {
  const bool colors = ColorMode(*this);
  for (forms::Control* shown :
       std::initializer_list<forms::Control*>{&lblNewColor, &lblExplanation, &fmColorPreviewImage})
    ResumeNext([&] { shown->Visible(colors); });
  for (forms::Control* shown : std::initializer_list<forms::Control*>{&txtNumberInput, &lblNoPreview})
    ResumeNext([&] { shown->Visible(!colors); });
  FillColorToggleNames();
  ResumeNext([&] { cmbColorToggleName.Text(cmbColorToggleName.List(0)); });
}

void fUserSettings::FillColorToggleNames() {
  mTWX::gEventsEnabled = false;
  ResumeNext([&] { cmbColorToggleName.Clear(); });
  std::vector<LongToggleField> fields;
  if (ColorMode(*this)) {
    fields = ColorCycles();
  } else {
    for (const OtherCycle& cycle : OtherCycles()) fields.push_back(cycle.field);
  }
  for (LongToggleField field : fields) ResumeNext([&] { cmbColorToggleName.AddItem(Ref(Working(*this).*field).Name); });
  mTWX::gEventsEnabled = true;
}

std::shared_ptr<cLongToggle> fUserSettings::GetSelectedLongToggle() {
  const int32_t p = vba::ValueOr([&] { return cmbColorToggleName.ListIndex(); }, -1);
  const bool colors = ColorMode(*this);
  const size_t count = colors ? ColorCycles().size() : OtherCycles().size();
  if (p < 0 || size_t(p) >= count) return nullptr;
  const int32_t help = p + (colors ? kColorHelp : kOtherHelp);
  ResumeNext([&] { cmbColorToggleName.HelpContextID(help); });
  ResumeNext([&] { lstColorsInToggle.HelpContextID(help); });
  const LongToggleField field = colors ? ColorCycles()[size_t(p)] : OtherCycles()[size_t(p)].field;
  return vba::ValueOr<std::shared_ptr<cLongToggle>>([&] { return Working(*this).*field; });
}

void fUserSettings::cmbColorToggleName_Change() {
  if (!mTWX::gEventsEnabled) return;
  ResumeNext([&] { lstColorsInToggle.Clear(); });
  SelectedLongToggle = GetSelectedLongToggle();
  if (!SelectedLongToggle) return;
  cLongToggle& toggle = *SelectedLongToggle;
  const int32_t count = SettingsCount(toggle);
  if (ColorMode(*this)) {
    for (int32_t i = 1; i <= count; ++i) ResumeNext([&] { lstColorsInToggle.AddItem("Color " + std::to_string(i)); });
    ResumeNext([&] { fmInstructions.Caption(kColorInstruction); });
  } else {
    for (int32_t i = 1; i <= count; ++i) ResumeNext([&] { lstColorsInToggle.AddItem(Ref(toggle.Settings).Item(i)); });
    if (const OtherCycle* kind = ChosenOtherCycle(*this))
      ResumeNext([&] { fmInstructions.Caption(kind->instruction); });
  }
  ResumeNext([&] { lstColorsInToggle.Text(lstColorsInToggle.List(0)); });
  ResumeNext([&] { btnRenameColorToggle.Enabled(mTWX::gAccessLevel >= toggle.AccessLevel); });
  RefreshColorTogglePreview();
}

// After Apply the working copy is a fresh one: the page takes the same cycle,
// and the same setting, from it.
void fUserSettings::RebindColorCyclePage() {
  const int32_t setting = vba::ValueOr([&] { return lstColorsInToggle.ListIndex(); }, -1);
  cmbColorToggleName_Change();
  if (setting >= 0) SelectSetting(*this, setting);
}

void fUserSettings::btnRenameColorToggle_Click() {
  if (!SelectedLongToggle) return;
  const std::string shown = vba::ValueOr<std::string>([&] { return cmbColorToggleName.Text(); });
  std::string answer;
  if (!AskNewCycleName(shown, SelectedLongToggle->Name, answer)) return;
  SelectedLongToggle->Name = answer;
  // The entry is replaced in place; selecting it again redraws the page.
  const int32_t p = vba::ValueOr([&] { return cmbColorToggleName.ListIndex(); }, -1);
  mTWX::gEventsEnabled = false;
  ResumeNext([&] { cmbColorToggleName.RemoveItem(p); });
  ResumeNext([&] { cmbColorToggleName.AddItem(answer, p); });
  mTWX::gEventsEnabled = true;
  ResumeNext([&] { cmbColorToggleName.Text(answer); });
  EnableApply();
}

void fUserSettings::btnAddColor_Click() {
  if (!SelectedLongToggle) {
    Tell(Message(3157));
    return;
  }
  cLongToggle& toggle = *SelectedLongToggle;
  if (SettingsCount(toggle) >= kMaxSettings) {
    Tell(Message(3158));
    return;
  }
  int32_t value = 0;
  if (ColorMode(*this)) {
    ResumeNext([&] { value = lblNewColor.BackColor(); });
  } else {
    const OtherCycle* chosen = ChosenOtherCycle(*this);
    if (!chosen) return;
    const OtherCycle& kind = *chosen;
    const std::string field = Message(kind.fieldName);
    // A check that cannot be made refuses, as does a number the check lets by
    // below the cycle's least.
    const bool accepted = vba::ValueOr(
        [&] {
          return Ref(Ref(mTWX::gXLLib).iControl())
              .ValidateNumber(txtNumberInput, field, kind.most, /*vFlag=*/false, &MultiPage1,
                              PageIndex(SettingsPage::ColorCycles), mTWX::kMessageTitle);
        },
        false);
    if (!accepted) return;
    if (!ResumeNext([&] { value = vba::CInt(txtNumberInput.Value()); })) return;
    if (value < kind.least) {
      Refuse("Please enter a whole number from " + std::to_string(kind.least) + " to " + std::to_string(kind.most) +
                 " for the " + field + ".",
             SettingsPage::ColorCycles, &txtNumberInput);
      return;
    }
  }
  if (LongToggleContainsValue(value, SelectedLongToggle)) {
    Tell(Naming(3159, toggle));
    return;
  }
  AddToBoth(toggle, value);
  cmbColorToggleName_Change();
  ResumeNext([&] { lstColorsInToggle.Text(lstColorsInToggle.List(lstColorsInToggle.ListCount() - 1)); });
  EnableApply();
}

bool fUserSettings::LongToggleContainsValue(int32_t value, const std::shared_ptr<cLongToggle>& toggle) const {
  if (!toggle) return false;
  const int32_t count = SettingsCount(*toggle);
  for (int32_t i = 1; i <= count; ++i) {
    const bool equal = vba::ValueOr([&] { return vba::Equal(Ref(toggle->Settings).Item(i), value); }, false);
    if (equal) return true;
  }
  return false;
}

void fUserSettings::btnRemoveColor_Click() {
  const int32_t i = ChosenSetting(*this, Message(3160), Message(3161), Message(kNameEnd));
  if (i < 0) return;
  RemoveFromBoth(*SelectedLongToggle, i + 1);
  cmbColorToggleName_Change();
  const int32_t entries = ListCount(lstColorsInToggle);
  if (i < entries) {
    SelectSetting(*this, i);
  } else if (entries > 0) {
    SelectSetting(*this, i - 1);
  }
  EnableApply();
}

void fUserSettings::btnMoveUpColor_Click() {
  const int32_t i = ChosenSetting(*this, Message(3162), Message(3163), Message(kNameEnd));
  if (i < 0) return;
  MoveInBoth(*SelectedLongToggle, i + 1, i);
  cmbColorToggleName_Change();
  if (i > 0) SelectSetting(*this, i - 1);
  EnableApply();
}

// Its two messages are its own, not the base library's.
void fUserSettings::btnMoveDownColor_Click() {
  const int32_t i = ChosenSetting(*this, "Please select a VedudAvuva for which to move a setting.",
                                  "Please select a setting from '", "'.");
  if (i < 0) return;
  MoveInBoth(*SelectedLongToggle, i + 1, i + 2);
  cmbColorToggleName_Change();
  const int32_t entries = ListCount(lstColorsInToggle);
  SelectSetting(*this, i == entries - 1 ? i : i + 1);
  EnableApply();
}

void fUserSettings::lblNewColor_DblClick() {
  int32_t color = vba::ValueOr([&] { return lblNewColor.BackColor(); }, 0);
  const bool chosen =
      vba::ValueOr([&] { return Ref(Ref(mTWX::gBaseLib).iWinAPI()).ChooseColor(color, /*vFullOpen=*/true); }, false);
  if (!chosen) return;
  ResumeNext([&] { lblNewColor.BackColor(color); });
  EnableApply();
}

// The double-clicked entry plays no part: the pending colour or number is
// added.
void fUserSettings::lstColorsInToggle_DblClick() { btnAddColor_Click(); }

// The picture of the selected colour cycle: a small table of its colours on
// the scratch sheet, exported as a bitmap and loaded into the image.
void fUserSettings::RefreshColorTogglePreview() {
  if (!ColorMode(*this) || !SelectedLongToggle) return;
  const cLongToggle& toggle = *SelectedLongToggle;
  const std::shared_ptr<excel::Worksheet> sheet = vba::ValueOr<std::shared_ptr<excel::Worksheet>>(
      [&] { return Ref(Ref(mTWX::gAddinWorkbook).Worksheets()).Item(1); });
  ResumeNext([&] { Ref(Ref(sheet).Cells()).Clear(); });
  std::shared_ptr<excel::Range> block =
      vba::ValueOr<std::shared_ptr<excel::Range>>([&] { return Ref(sheet).Cells(3, 1); });
  const int32_t n = SettingsCount(toggle);
  if (n > 0) {
    ResumeNext([&] { Ref(block).Value("Text:"); });
    ResumeNext([&] { Ref(block).HorizontalAlignment(-4152); });
    ResumeNext([&] { Ref(Ref(block).Font()).Bold(true); });
    for (int32_t i = 1; i <= n; ++i) {
      std::shared_ptr<excel::Range> cell =
          vba::ValueOr<std::shared_ptr<excel::Range>>([&] { return Ref(sheet).Cells(1, 2 * i + 1); });
      ResumeNext([&] { Ref(cell).Value("Color " + std::to_string(i)); });
      ResumeNext([&] { Ref(cell).HorizontalAlignment(-4108); });
      ResumeNext([&] { Ref(Ref(cell).Font()).Underline(2); });
      ResumeNext([&] { Ref(Ref(cell).Font()).Bold(true); });
      ResumeNext([&] { cell = Ref(cell).Offset(2, 0); });
      ResumeNext([&] { Ref(cell).Value("Sample"); });
      ResumeNext([&] { Ref(Ref(cell).Font()).Color(vba::CLng(Ref(toggle.Settings).Item(i))); });
    }
    ResumeNext([&] { Ref(Ref(Ref(sheet).Cells(3, 1)).EntireRow()).AutoFit(); });
    ResumeNext([&] { Ref(Ref(Ref(sheet).Cells(2, 1)).EntireRow()).RowHeight(6); });
    ResumeNext([&] { block = Ref(sheet).Range(Ref(sheet).Cells(1, 1), Ref(sheet).Cells(3, 2 * n + 1)); });
    ResumeNext([&] { Ref(Ref(block).Columns()).AutoFit(); });
    // The spacers after the autofit, which gives an empty column the standard
    // width.
    for (int32_t i = 1; i <= n; ++i)
      ResumeNext([&] { Ref(Ref(Ref(sheet).Cells(1, 2 * i)).EntireColumn()).ColumnWidth(1); });
  }
  const style_editor::PreviewFileLock previewLock;
  std::string path;
  if (!style_editor::SavePreviewPicture(block, path)) return;
  forms::Image& image = imgColorTogglePreview;
  forms::Frame& frame = fmColorPreviewImage;
  ResumeNext([&] { image.AutoSize(false); });
  ResumeNext([&] { image.Picture(shell::LoadPicture(path)); });
  ResumeNext([&] { image.AutoSize(true); });
  ResumeNext([&] { frame.ScrollLeft(0); });
  ResumeNext([&] {
    if (image.Width() < frame.Width()) {
      image.Width(frame.Width());
      frame.ScrollBars(forms::fmScrollBarsNone);
    } else {
      frame.ScrollWidth(image.Width());
      frame.ScrollBars(forms::fmScrollBarsHorizontal);
    }
  });
  ResumeNext([&] { image.Height(42); });
  ResumeNext([&] { Ref(Ref(sheet).Cells()).Clear(); });
  ResumeNext([&] { shell::Kill(path); });
}
