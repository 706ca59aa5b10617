// Style Cycles page: cycle members, editing the library, the preview.
#include "dialogs/settings/fUserSettings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <memory>
#include <string>

#include "bridge/Folders.h"
#include "bridge/Globals.h"
#include "bridge/diTWXLLib.h"
#include "dialogs/settings/FormSupport.h"
#include "dialogs/style_editor/EditorSupport.h"
#include "dialogs/style_editor/fCreateStyle.h"
#include "libs/excel/iRange.h"
#include "model/CycleTable.h"
#include "model/cStyle.h"
#include "model/cStyleToggle.h"
#include "model/cStyles.h"
#include "model/cUserSettings.h"
#include "platform/excel/Constants.h"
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

namespace {

using settings_form::Message;
using settings_form::Tell;
using vba::Ref;
using vba::ResumeNext;

// A cycle built on the page holds at most this many members.
constexpr int32_t kMaxMembers = 10;
// Styles whose name holds this text are refused as members.
constexpr int32_t kNoMemberMarkerText = 3164;
constexpr int32_t kStyleCycleCount = 27;

// A message that names a thing between two texts.
std::string Naming(int32_t before, const std::string& name, int32_t after) {
  return Message(before) + name + Message(after);
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// After a row was taken away: the row that followed it, else the new last one.
void SelectAfterRemoval(forms::ListBox& list, int32_t removed) {
  const int32_t rows = vba::ValueOr([&] { return list.ListCount(); }, 0);
  if (removed < rows) {
    ResumeNext([&] { list.ListIndex(removed); });
  } else if (rows > 0) {
    ResumeNext([&] { list.ListIndex(removed - 1); });
  }
}

int32_t SelectedRow(const forms::ListBox& list) {
  return vba::ValueOr([&] { return list.ListIndex(); }, -1);
}

std::string SelectedText(const forms::ListBox& list) {
  return vba::ValueOr<std::string>([&] { return list.Text(); });
}

// The chosen cycle's selected row, or -1 after telling that there is no
// cycle (noCycle) or no row (noMember, named after the cycle).
int32_t ChosenMember(fUserSettings& f, int32_t noCycle, int32_t noMember) {
  if (!f.SelectedStyleToggle) {
    Tell(Message(noCycle));
    return -1;
  }
  const int32_t row = SelectedRow(f.lstStylesInToggle);
  if (row == -1) Tell(Naming(noMember, f.SelectedStyleToggle->Name, 3142));
  return row;
}

}  // namespace

void fUserSettings::BindStyleMembers() {
  btnAddStyle.Click = [this] { btnAddStyle_Click(); };
  btnRemoveStyle.Click = [this] { btnRemoveStyle_Click(); };
  btnMoveUpStyle.Click = [this] { btnMoveUpStyle_Click(); };
  btnMoveDownStyle.Click = [this] { btnMoveDownStyle_Click(); };
  lstAvailableStyles.DblClick = [this](bool&) { lstAvailableStyles_DblClick(); };
  lstStylesInToggle.DblClick = [this](bool&) { lstStylesInToggle_DblClick(); };
  btnEditStyle.Click = [this] { btnEditStyle_Click(); };
  btnCreateStyle.Click = [this] { btnCreateStyle_Click(); };
  btnDeleteStyle.Click = [this] { btnDeleteStyle_Click(); };
  optDataLong.Click = [this] { optDataLong_Click(); };
  optDataMedium.Click = [this] { optDataMedium_Click(); };
  optDataShort.Click = [this] { optDataShort_Click(); };
  optDate.Click = [this] { optDate_Click(); };
  optText.Click = [this] { optText_Click(); };
}

// --- Members of the chosen cycle.

void fUserSettings::btnAddStyle_Click() {
  const std::shared_ptr<cStyleToggle> toggle = SelectedStyleToggle;
  if (!toggle) {
    Tell(Message(3140));
    return;
  }
  const std::shared_ptr<cStyle> style = vba::ValueOr<std::shared_ptr<cStyle>>(
      [&] { return Ref(Ref(gUserSettings).Styles).ItemByName(SelectedText(lstAvailableStyles)); });
  if (!style) {
    Tell(Naming(3141, toggle->Name, 3142));
    return;
  }
  // An empty marker (its text could not be had) refuses nothing.
  const std::string marker = Message(kNoMemberMarkerText);
  if (!marker.empty() && Lower(style->FriendlyName).find(Lower(marker)) != std::string::npos) {
    Tell(Message(3143));
    return;
  }
  const int32_t count = vba::ValueOr([&] { return Ref(toggle->Styles).Count(); }, 0);
  // Exactly: a cycle read from a file with more members is left as it is.
  if (count == kMaxMembers) {
    Tell(Message(3144));
    return;
  }
  if (ToggleContainsStyle(style, toggle)) {
    Tell(Naming(3145, toggle->Name, 3142));
    return;
  }
  ResumeNext([&] { Ref(toggle->Styles).Add(style, "", 0, /*bNoKey=*/true); });
  ResumeNext([&] { cmbStyleToggleName_Change(); });
  ResumeNext([&] { lstStylesInToggle.Text(style->FriendlyName); });
  EnableApply();
}

void fUserSettings::btnRemoveStyle_Click() {
  const std::shared_ptr<cStyleToggle> toggle = SelectedStyleToggle;
  const int32_t row = ChosenMember(*this, /*noCycle=*/3146, /*noMember=*/3147);
  if (row == -1) return;
  ResumeNext([&] { Ref(toggle->Styles).Remove(vba::Variant(row + 1)); });
  ResumeNext([&] { cmbStyleToggleName_Change(); });
  SelectAfterRemoval(lstStylesInToggle, row);
  EnableApply();
}

void fUserSettings::btnMoveUpStyle_Click() { MoveSelectedMember(-1); }
void fUserSettings::btnMoveDownStyle_Click() { MoveSelectedMember(1); }

void fUserSettings::MoveSelectedMember(int32_t offset) {
  const std::shared_ptr<cStyleToggle> toggle = SelectedStyleToggle;
  const int32_t row = ChosenMember(*this, /*noCycle=*/3148, /*noMember=*/3149);
  if (row == -1) return;
  const std::string name = vba::ValueOr<std::string>([&] { return lstStylesInToggle.List(row); });
  // Past either end Move changes nothing; the list is rebuilt all the same.
  ResumeNext([&] { Ref(toggle->Styles).Move(row + 1, row + 1 + offset); });
  ResumeNext([&] { cmbStyleToggleName_Change(); });
  ResumeNext([&] { lstStylesInToggle.Text(name); });
  EnableApply();
}

void fUserSettings::lstAvailableStyles_DblClick() { btnAddStyle_Click(); }
void fUserSettings::lstStylesInToggle_DblClick() { btnRemoveStyle_Click(); }

// --- The library.

void fUserSettings::btnEditStyle_Click() {
  const std::shared_ptr<cStyles> library =
      vba::ValueOr<std::shared_ptr<cStyles>>([&] { return Ref(gUserSettings).Styles; });
  std::shared_ptr<cStyle> style =
      vba::ValueOr<std::shared_ptr<cStyle>>([&] { return Ref(library).ItemByName(SelectedText(lstAvailableStyles)); });
  if (!style) {
    Tell(Message(3150));
    return;
  }
  const std::string oldName = style->FriendlyName;
  auto editor = forms::Default<fCreateStyle>();
  editor->Styles = library;
  editor->Style = style;
  ResumeNext([&] { editor->Show(forms::vbModal); });
  // Cancel or the close box: the editor has unloaded itself.
  if (mTWX::gDialogCancelled) return;
  mTWX::gDialogCancelled = true;
  if (editor->NewStyle) {
    style = editor->NewStyle;
  } else {
    RenameStyleCopies(oldName, style->FriendlyName);
  }
  forms::Unload(*editor);

  ResumeNext([&] { FillStyleCombos(/*keepSelection=*/true); });
  // The members show a new name in place.
  const int32_t member = SelectedRow(lstStylesInToggle);
  ResumeNext([&] { cmbStyleToggleName_Change(); });
  ResumeNext([&] { lstStylesInToggle.ListIndex(member); });
  ShowInAvailableStyles(*style);
  EnableApply();
}

void fUserSettings::ShowInAvailableStyles(const cStyle& style) {
  ResumeNext([&] { cmbStyleCategory.ListIndex(style.Category); });
  ResumeNext([&] { cmbStyleCategory_Change(); });
  ResumeNext([&] { lstAvailableStyles.Text(style.FriendlyName); });
}

void fUserSettings::btnCreateStyle_Click() {
  const int32_t category = vba::ValueOr([&] { return std::max(cmbStyleCategory.ListIndex(), 0); }, 0);
  const std::shared_ptr<cStyle> created =
      vba::ValueOr<std::shared_ptr<cStyle>>([&] { return CreateStyleInEditor(nullptr, category); });
  if (!created) return;
  ResumeNext([&] { FillStyleCombos(/*keepSelection=*/true); });
  // A new style belongs to no cycle: the members stay as they are.
  ShowInAvailableStyles(*created);
  EnableApply();
}

void fUserSettings::btnDeleteStyle_Click() {
  const int32_t row = SelectedRow(lstAvailableStyles);
  const std::shared_ptr<cStyles> library =
      vba::ValueOr<std::shared_ptr<cStyles>>([&] { return Ref(gUserSettings).Styles; });
  const std::shared_ptr<cStyle> style =
      vba::ValueOr<std::shared_ptr<cStyle>>([&] { return Ref(library).ItemByName(SelectedText(lstAvailableStyles)); });
  if (!style || row == -1) {
    Tell(Message(3151));
    return;
  }
  // The Smart Fill format lists need one style of each of these.
  const int32_t category = style->Category;
  if (category == 1 || category == 2 || category == 3 || category == 5) {
    const int32_t inCategory = vba::ValueOr([&] { return Ref(Ref(library).CategoryStyles(category)).Count(); }, 0);
    if (inCategory == 1) {
      const std::string caption = vba::ValueOr<std::string>([&] { return cmbStyleCategory.List(category); });
      Tell(Naming(3152, caption, 3153));
      return;
    }
  }
  if (IsStyleInUse(style)) {
    if (Tell(Naming(3154, style->FriendlyName, 3155), shell::vbOKCancel) != shell::vbOK) return;
    ReleaseStyleReferences(style);
    const int32_t member = SelectedRow(lstStylesInToggle);
    ResumeNext([&] { cmbStyleToggleName_Change(); });
    SelectAfterRemoval(lstStylesInToggle, member);
  }
  ResumeNext([&] { Ref(library).Remove(vba::Variant(style->MyIndex(library))); });
  ResumeNext([&] { FillStyleCombos(/*keepSelection=*/true); });
  ResumeNext([&] { cmbStyleCategory_Change(); });
  SelectAfterRemoval(lstAvailableStyles, row);
  EnableApply();
}

bool fUserSettings::FieldHoldsStyle(const std::shared_ptr<cStyle>& field, const std::shared_ptr<cStyle>& style) {
  if (!field || !style) return false;
  return field == style || field->FriendlyName == style->FriendlyName;
}

void fUserSettings::RenameStyleCopies(const std::string& oldName, const std::string& newName) {
  if (oldName == newName) return;
  // The paintbrush and sheet styles of a fresh copy are copies of library
  // styles, found by name: they follow the library style's new name.
  for (auto field : {&cUserSettings::TWPaintbrushStyle, &cUserSettings::SheetStyle}) {
    ResumeNext([&] {
      const std::shared_ptr<cStyle>& held = Ref(gUserSettings).*field;
      if (held && held->FriendlyName == oldName) held->FriendlyName = newName;
    });
  }
}

void fUserSettings::ReleaseStyleReferences(const std::shared_ptr<cStyle>& style) {
  if (!style) return;
  ReleaseStyleField(&cUserSettings::TWPaintbrushStyle, cmbPaintbrushStyle, style);
  ReleaseStyleField(&cUserSettings::SheetStyle, cmbWksStyle, style);
  const auto& table = mTWX::CycleTable();
  for (int32_t i = 0; i < kStyleCycleCount; ++i) {
    ResumeNext([&] { RemoveStyleFromToggle(style, Ref(gUserSettings).*table[size_t(i)].styleToggle); });
  }
}

void fUserSettings::ReleaseStyleField(std::shared_ptr<cStyle> cUserSettings::*field, forms::ComboBox& list,
                                      const std::shared_ptr<cStyle>& style) {
  ResumeNext([&] {
    cUserSettings& settings = Ref(gUserSettings);
    if (!FieldHoldsStyle(settings.*field, style)) return;
    const cStyles& library = Ref(settings.Styles);
    settings.*field = library.At(1) == style ? library.At(2) : library.At(1);
  });
  const std::string text = vba::ValueOr<std::string>([&] { return list.Text(); });
  if (text != style->FriendlyName) return;
  ResumeNext([&] {
    const std::string first = list.List(0);
    SetStyleListText(list, first == style->FriendlyName ? list.List(1) : first);
  });
}

void fUserSettings::RemoveStyleFromToggle(const std::shared_ptr<cStyle>& style,
                                          const std::shared_ptr<cStyleToggle>& toggle) {
  if (!style || !toggle) return;
  ResumeNext([&] {
    cStyles& members = Ref(toggle->Styles);
    // From the end, so that no member slips into a freed place unseen.
    for (int32_t p = members.Count(); p >= 1; --p)
      if (members.At(p) == style) members.Remove(vba::Variant(p));
  });
}

// --- The preview.

namespace {

struct Sample {
  forms::OptionButton fUserSettings::*option;
  const char* text;
  const char* label;
};

constexpr std::array<Sample, 5> kSamples = {{
    {&fUserSettings::optDataLong, "1234.5678", "Data:"},
    {&fUserSettings::optDataMedium, "12.3456", "Data:"},
    {&fUserSettings::optDataShort, ".1234", "Data:"},
    {&fUserSettings::optDate, "12/31/2001", "Date:"},
    {&fUserSettings::optText, "Sample", "Text:"},
}};

struct CycleSample {
  std::shared_ptr<cStyleToggle> cUserSettings::*cycle;
  forms::OptionButton fUserSettings::*option;
};

// The built-in cycles' own samples; the custom cycles keep the user's.
constexpr std::array<CycleSample, 12> kCycleSamples = {{
    {&cUserSettings::GeneralStyleToggle, &fUserSettings::optDataLong},
    {&cUserSettings::CurrencyStyleToggle, &fUserSettings::optDataLong},
    {&cUserSettings::PercentStyleToggle, &fUserSettings::optDataShort},
    {&cUserSettings::MultipleStyleToggle, &fUserSettings::optDataMedium},
    {&cUserSettings::DateStyleToggle, &fUserSettings::optDate},
    {&cUserSettings::BinaryStyleToggle, &fUserSettings::optDataMedium},
    {&cUserSettings::UnderlineStyleToggle, &fUserSettings::optText},
    {&cUserSettings::CenterStyleToggle, &fUserSettings::optText},
    {&cUserSettings::HAlignStyleToggle, &fUserSettings::optText},
    {&cUserSettings::VAlignStyleToggle, &fUserSettings::optText},
    {&cUserSettings::BorderStyleToggle, &fUserSettings::optText},
    {&cUserSettings::CellColorStyleToggle, &fUserSettings::optText},
}};

}  // namespace

void fUserSettings::SetPreviewDataType() {
  if (!SelectedStyleToggle || !gUserSettings) return;
  for (const CycleSample& row : kCycleSamples) {
    if ((*gUserSettings).*row.cycle != SelectedStyleToggle) continue;
    ResumeNext([&] { (this->*row.option).Value(true); });
    return;
  }
}

void fUserSettings::optDataLong_Click() { RefreshStyleTogglePreview(); }
void fUserSettings::optDataMedium_Click() { RefreshStyleTogglePreview(); }
void fUserSettings::optDataShort_Click() { RefreshStyleTogglePreview(); }
void fUserSettings::optDate_Click() { RefreshStyleTogglePreview(); }
void fUserSettings::optText_Click() { RefreshStyleTogglePreview(); }

void fUserSettings::RefreshStyleTogglePreview() {
  // A request during a drawing or a refill of the member list is dropped.
  if (FillingStyleToggle || !SelectedStyleToggle) return;
  FillingStyleToggle = true;
  const std::shared_ptr<cStyleToggle> toggle = SelectedStyleToggle;

  std::string sample, label;
  for (const Sample& s : kSamples) {
    const bool on = vba::ValueOr([&] { return (this->*s.option).Value(); }, false);
    if (!on) continue;
    sample = s.text;
    label = s.label;
    break;
  }

  const std::shared_ptr<excel::Worksheet> sheet = vba::ValueOr<std::shared_ptr<excel::Worksheet>>(
      [&] { return Ref(Ref(mTWX::gAddinWorkbook).Worksheets()).Item(1); });
  auto cell = [&](int32_t row, int32_t column) { return Ref(sheet).Cells(row, column); };
  auto clearSheet = [&] { ResumeNext([&] { Ref(Ref(sheet).Cells()).Clear(); }); };
  clearSheet();

  const int32_t members = vba::ValueOr([&] { return Ref(toggle->Styles).Count(); }, 0);
  std::shared_ptr<excel::Range> block =
      vba::ValueOr<std::shared_ptr<excel::Range>>([&] { return Ref(sheet).Cells(3, 1); });
  if (members > 0) {
    ResumeNext([&] { Ref(cell(3, 1)).Value(vba::Variant(label)); });
    ResumeNext([&] { Ref(cell(3, 1)).HorizontalAlignment(vba::Variant(excel::xlRight)); });
    ResumeNext([&] { Ref(Ref(cell(3, 1)).Font()).Bold(vba::Variant(true)); });
    for (int32_t i = 1; i <= members; ++i) {
      const int32_t column = 2 * i + 1;
      ResumeNext([&] { Ref(cell(1, column)).Value(vba::Variant("Style " + std::to_string(i))); });
      ResumeNext([&] { Ref(cell(1, column)).HorizontalAlignment(vba::Variant(excel::xlCenter)); });
      ResumeNext([&] { Ref(Ref(cell(1, column)).Font()).Underline(vba::Variant(excel::xlUnderlineStyleSingle)); });
      ResumeNext([&] { Ref(Ref(cell(1, column)).Font()).Bold(vba::Variant(true)); });
      ResumeNext([&] { Ref(cell(3, column)).Value(vba::Variant(sample)); });
      ResumeNext([&] { Ref(Ref(toggle->Styles).At(i)).Apply(Ref(sheet).Cells(3, column)); });
    }
    ResumeNext([&] { Ref(Ref(cell(3, 2 * members + 1)).Rows()).AutoFit(); });
    ResumeNext([&] { Ref(cell(2, 1)).RowHeight(vba::Variant(6)); });
    ResumeNext([&] { block = Ref(sheet).Range(Ref(sheet).Cells(1, 1), Ref(sheet).Cells(3, 2 * members + 1)); });
    ResumeNext([&] { Ref(Ref(block).Columns()).AutoFit(); });
    // After the fit, which gives an empty column the standard width.
    for (int32_t i = 1; i <= members; ++i)
      ResumeNext([&] { Ref(cell(3, 2 * i)).ColumnWidth(vba::Variant(1)); });
  }

  const style_editor::PreviewFileLock previewLock;
  std::string path;
  if (!style_editor::SavePreviewPicture(block, path)) {
    // The image keeps its picture; the next drawing clears the sheet.
    FillingStyleToggle = false;
    return;
  }

  ResumeNext([&] { imgStyleTogglePreview.AutoSize(false); });
  ResumeNext([&] { imgStyleTogglePreview.Picture(shell::LoadPicture(path)); });
  ResumeNext([&] { imgStyleTogglePreview.AutoSize(true); });
  ResumeNext([&] { fmStylePreviewImage.ScrollLeft(0); });
  ResumeNext([&] { fmStylePreviewImage.ScrollTop(0); });
  FitStylePreview();

  clearSheet();
  ResumeNext([&] { shell::Kill(path); });
  FillingStyleToggle = false;
}

void fUserSettings::FitStylePreview() {
  forms::Image& image = imgStyleTogglePreview;
  forms::Frame& frame = fmStylePreviewImage;
  const bool narrower = vba::ValueOr([&] { return image.Width() < frame.Width(); }, false);
  const bool lower = vba::ValueOr([&] { return image.Height() < frame.Height(); }, false);
  if (narrower) {
    ResumeNext([&] { image.Width(frame.Width()); });
  } else {
    ResumeNext([&] { frame.ScrollWidth(image.Width()); });
  }
  if (lower) {
    ResumeNext([&] { image.Height(frame.Height() - 10); });
  } else {
    ResumeNext([&] { frame.ScrollHeight(image.Height()); });
  }
  const int32_t bars = narrower ? (lower ? forms::fmScrollBarsNone : forms::fmScrollBarsVertical)
                                : (lower ? forms::fmScrollBarsHorizontal : forms::fmScrollBarsBoth);
  ResumeNext([&] { frame.ScrollBars(bars); });
}
