// The style editor's preview picture and the change handlers of its
// formatting controls.

#include "bridge/Folders.h"
#include "bridge/Globals.h"
#include "bridge/diTWBaseLib.h"
#include "bridge/diTWXLLib.h"
#include "dialogs/style_editor/EditorSupport.h"
#include "dialogs/style_editor/fCreateStyle.h"
#include "libs/base/iWinAPI.h"
#include "libs/excel/iRange.h"
#include "platform/excel/Border.h"
#include "platform/excel/Borders.h"
#include "platform/excel/Constants.h"
#include "platform/excel/Font.h"
#include "platform/excel/Interior.h"
#include "platform/excel/Range.h"
#include "platform/excel/Sheets.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/shell/Kill.h"
#include "platform/shell/Picture.h"
#include "platform/vba/Error.h"

using vba::Ref;
using vba::ResumeNext;

namespace {

constexpr int32_t kWhite = 16777215;
constexpr double kMargin = 1.5;

// The sample of the first chosen data type; none when no option is chosen.
const char* SampleOf(const fCreateStyle& form) {
  const std::pair<const forms::OptionButton*, const char*> samples[] = {{&form.optDataLong, "1234.5678"},
                                                                        {&form.optDataMedium, "12.3456"},
                                                                        {&form.optDataShort, ".1234"},
                                                                        {&form.optDate, "12/31/2001"},
                                                                        {&form.optText, "Sample"}};
  for (const auto& entry : samples) {
    auto option = entry.first;
    auto sample = entry.second;
    const bool chosen = vba::ValueOr([&] { return option->Value(); }, false);
    if (chosen) return sample;
  }
  return nullptr;
}

bool Ticked(const forms::CheckBox& box) {
  return vba::ValueOr([&] { return box.Value(); }, false);
}

// Sets gEventsEnabled False for a handler that changes other controls, and
// True again at its end, whatever it held before.
class Suppressed {
 public:
  Suppressed() { mTWX::gEventsEnabled = false; }
  ~Suppressed() { mTWX::gEventsEnabled = true; }
  Suppressed(const Suppressed&) = delete;
  Suppressed& operator=(const Suppressed&) = delete;
};

}  // namespace

void fCreateStyle::RefreshPreview() {
  const std::shared_ptr<excel::Worksheet> sheet = vba::ValueOr<std::shared_ptr<excel::Worksheet>>(
      [&] { return Ref(Ref(mTWX::gAddinWorkbook).Worksheets()).Item(1); });
  ResumeNext([&] { Ref(Ref(sheet).Cells()).Clear(); });
  const std::shared_ptr<excel::Range> cell =
      vba::ValueOr<std::shared_ptr<excel::Range>>([&] { return Ref(sheet).Cells(4, 2); });
  if (const char* sample = SampleOf(*this)) ResumeNext([&] { Ref(cell).Value(sample); });
  // Without a sample cell there is no format to reject.
  if (cell && !FormatPreviewRange(cell)) return;
  ResumeNext([&] { Ref(Ref(cell).EntireRow()).AutoFit(); });
  ResumeNext([&] { Ref(Ref(cell).EntireColumn()).AutoFit(); });
  ResumeNext([&] { Ref(Ref(cell).Offset(-1, 0)).RowHeight(kMargin); });
  ResumeNext([&] { Ref(Ref(cell).Offset(1, 0)).RowHeight(kMargin); });
  ResumeNext([&] { Ref(Ref(cell).Offset(0, -1)).ColumnWidth(kMargin); });
  ResumeNext([&] { Ref(Ref(cell).Offset(0, 1)).ColumnWidth(kMargin); });

  const std::shared_ptr<excel::Range> block = vba::ValueOr<std::shared_ptr<excel::Range>>(
      [&] { return Ref(sheet).Range(Ref(sheet).Cells(3, 1), Ref(sheet).Cells(5, 3)); });
  const style_editor::PreviewFileLock previewLock;
  std::string path;
  if (!style_editor::SavePreviewPicture(block, path)) return;
  ResumeNext([&] { imgPreview.Picture(shell::LoadPicture(path)); });
  ResumeNext([&] { Ref(Ref(sheet).Cells()).Clear(); });
  ResumeNext([&] { shell::Kill(path); });
}

bool fCreateStyle::FormatPreviewRange(const std::shared_ptr<excel::Range>& vCell) {
  try {
    excel::Range& cell = Ref(vCell);
    std::string format;
    if (ckbNumberFormat.Value()) format = txtNumberFormat.Text();
    if (!format.empty()) {
      cell.NumberFormat(format);
      LastNumberFormat = format;
    } else {
      cell.NumberFormat("General");
    }
  } catch (const vba::Error&) {
    // A format still being typed is no mistake yet: the preview waits for a
    // text Excel takes, or for the user to leave the box.
    if (FormatBeingTyped()) return false;
    style_editor::ShowMessage(3104);
    ResumeNext([&] { txtNumberFormat.Text(LastNumberFormat); });
    ResumeNext([&] { MultiPage1.Value(0); });
    ResumeNext([&] {
      if (txtNumberFormat.Enabled()) txtNumberFormat.SetFocus();
    });
    return false;
  }

  excel::Range& cell = *vCell;
  // A list with no entry chosen sets nothing for its attribute.
  auto fromList = [&](const forms::CheckBox& box, const style_editor::ConstantList& list, int32_t otherwise,
                      auto&& set) {
    if (!Ticked(box)) {
      ResumeNext([&] { set(otherwise); });
    } else if (auto value = list.Value()) {
      ResumeNext([&] { set(*value); });
    }
  };
  fromList(ckbUnderLine, underline_, excel::xlUnderlineStyleNone, [&](int32_t v) { Ref(cell.Font()).Underline(v); });
  fromList(ckbHorizontalAlignment, horizontal_, excel::xlGeneral, [&](int32_t v) { cell.HorizontalAlignment(v); });
  fromList(ckbVerticalAlignment, vertical_, excel::xlBottom, [&](int32_t v) { cell.VerticalAlignment(v); });
  fromList(ckbOrientation, orientation_, excel::xlHorizontal, [&](int32_t v) { cell.Orientation(v); });
  fromList(ckbIndentSpace, indents_, 0, [&](int32_t v) { cell.IndentLevel(v); });
  auto onOff = [&](const forms::CheckBox& box, const forms::OptionButton& on) {
    return Ticked(box) && vba::ValueOr([&] { return on.Value(); }, false);
  };
  const bool shrink = onOff(ckbShrinkToFit, obtnShrinkToFitTrue);
  ResumeNext([&] { cell.ShrinkToFit(shrink); });
  const bool wrap = onOff(ckbWrapText, obtnWrapTextTrue);
  ResumeNext([&] { cell.WrapText(wrap); });
  const bool strike = onOff(ckbStrikeThrough, obtnStrikeThroughTrue);
  ResumeNext([&] { Ref(cell.Font()).Strikethrough(strike); });
  ResumeNext([&] { Ref(cell.Font()).Name(Ticked(ckbFont) ? FontName : std::string("Arial")); });
  const bool style = Ticked(ckbFontStyle);
  ResumeNext([&] { Ref(cell.Font()).Bold(style && FontBold); });
  ResumeNext([&] { Ref(cell.Font()).Italic(style && FontItalic); });
  ResumeNext([&] { Ref(cell.Font()).Size(Ticked(ckbFontSize) ? FontSize : 10); });
  ResumeNext([&] { Ref(cell.Font()).Color(Ticked(ckbFontColor) ? lblTextColor.BackColor() : 0); });
  ResumeNext([&] { Ref(cell.Interior()).Color(Ticked(ckbCellColor) ? lblCellColor.BackColor() : kWhite); });
  FormatPreviewBorders(cell);
  return true;
}

void fCreateStyle::FormatPreviewBorders(excel::Range& cell) {
  auto setAll = [&](int32_t lineStyle) { ResumeNext([&] { Ref(cell.Borders()).LineStyle(lineStyle); }); };
  auto chosen = [](const forms::OptionButton& option) { return vba::ValueOr([&] { return option.Value(); }, false); };
  if (!Ticked(ckbBorders) || chosen(optNoneActive)) {
    setAll(excel::xlLineStyleNone);
    return;
  }
  if (auto weight = borderWeight_.Value()) ResumeNext([&] { Ref(cell.Borders()).Weight(*weight); });
  const int32_t lineStyle = borderStyle_.Value().value_or(excel::xlLineStyleNone);
  ResumeNext([&] { Ref(cell.Borders()).Color(lblBorderColor.BackColor()); });
  if (chosen(optAllActive)) {
    setAll(lineStyle);
  } else if (chosen(optSelectedSides)) {
    const std::pair<const forms::CheckBox*, int32_t> sides[] = {{&ckbTop, excel::xlEdgeTop},
                                                                {&ckbBottom, excel::xlEdgeBottom},
                                                                {&ckbLeft, excel::xlEdgeLeft},
                                                                {&ckbRight, excel::xlEdgeRight}};
    bool any = false;
    for (const auto& entry : sides) any = any || Ticked(*entry.first);
    if (!any) {
      setAll(excel::xlLineStyleNone);
      return;
    }
    for (const auto& entry : sides) {
      auto box = entry.first;
      auto edge = entry.second;
      const int32_t edgeStyle = Ticked(*box) ? lineStyle : excel::xlLineStyleNone;
      ResumeNext([&] { Ref(cell.Borders(edge)).LineStyle(edgeStyle); });
    }
  }
}

bool fCreateStyle::Live() const { return Activated && mTWX::gEventsEnabled; }

void fCreateStyle::ApplyBoxClick() {
  if (Live()) RefreshPreview();
}

void fCreateStyle::ListChange(forms::CheckBox& applyBox) {
  if (!Live()) return;
  Suppressed suppressed;
  ResumeNext([&] { applyBox.Value(true); });
  RefreshPreview();
}

void fCreateStyle::OnOffClick(forms::CheckBox& applyBox) {
  if (!Live()) return;
  {
    Suppressed suppressed;
    ResumeNext([&] { applyBox.Value(true); });
  }
  RefreshPreview();
}

void fCreateStyle::txtNumberFormat_Change() {
  // Not suppressed: the box's own Click previews the first keystroke.
  ResumeNext([&] { ckbNumberFormat.Value(true); });
}

void fCreateStyle::txtNumberFormat_Exit(bool& Cancel) {
  (void)Cancel;
  if (!Live()) return;
  Suppressed suppressed;
  leavingFormat_ = true;
  RefreshPreview();
  leavingFormat_ = false;
}

bool fCreateStyle::FormatBeingTyped() const {
  if (leavingFormat_) return false;
  return vba::ValueOr([&] { return ActiveControl() == &txtNumberFormat; }, false);
}

void fCreateStyle::LeaveNumberFormat() {
  const bool typing = vba::ValueOr([&] { return ActiveControl() == &txtNumberFormat; }, false);
  if (!typing) return;
  bool cancel = false;
  txtNumberFormat_Exit(cancel);
}

void fCreateStyle::btnFont_Click() {
  if (!Live()) return;
  Suppressed suppressed;
  const bool chosen = vba::ValueOr(
      [&] { return Ref(Ref(mTWX::gBaseLib).iWinAPI()).ChooseFont(FontName, FontBold, FontItalic, FontSize, 8, 72); },
      false);
  if (!chosen) return;
  for (forms::CheckBox* box : {&ckbFont, &ckbFontStyle, &ckbFontSize}) ResumeNext([&] { box->Value(true); });
  RefreshPreview();
}

void fCreateStyle::PickColor(forms::Label& swatch, forms::CheckBox& applyBox) {
  Suppressed suppressed;
  int32_t color = vba::ValueOr([&] { return swatch.BackColor(); }, 0);
  const bool chosen = vba::ValueOr([&] { return Ref(Ref(mTWX::gBaseLib).iWinAPI()).ChooseColor(color, true); }, false);
  if (!chosen) return;
  ResumeNext([&] { swatch.BackColor(color); });
  ResumeNext([&] { applyBox.Value(true); });
  RefreshPreview();
}

void fCreateStyle::cmbBorderStyle_Change() {
  if (!mTWX::gEventsEnabled) return;
  Suppressed suppressed;
  ResumeNext([&] {
    if (cmbBorderWeight.ListCount() > 0 && !style_editor::SameIgnoringCase(cmbBorderWeight.List(0), "Hairline")) {
      cmbBorderWeight.AddItem("Hairline", 0);
    }
  });
  const std::string text = vba::ValueOr<std::string>([&] { return cmbBorderStyle.Text(); });
  forms::Control* sideBoxes[] = {&ckbTop, &ckbBottom, &ckbLeft, &ckbRight};
  if (style_editor::SameIgnoringCase(text, "None")) {
    forms::Control* off[] = {&cmbBorderWeight, &optAllActive, &optNoneActive, &optSelectedSides, &ckbTop,
                             &ckbBottom,       &ckbLeft,      &ckbRight,      &lblBorderColor};
    for (forms::Control* control : off) ResumeNext([&] { control->Enabled(false); });
  } else {
    if (text != "Solid") ResumeNext([&] { cmbBorderWeight.RemoveItem(0); });
    // A weight list with entries but none chosen (the chosen "Hairline" just
    // removed, a kept weight dropped) would save no weight at all.
    ResumeNext([&] {
      if (cmbBorderWeight.ListCount() > 0 && cmbBorderWeight.ListIndex() < 0) borderWeight_.Choose(excel::xlThin);
    });
    forms::Control* on[] = {&cmbBorderWeight, &optAllActive, &optNoneActive, &optSelectedSides};
    for (forms::Control* control : on) ResumeNext([&] { control->Enabled(true); });
    const bool selectedSides = vba::ValueOr([&] { return optSelectedSides.Value(); }, false);
    for (forms::Control* box : sideBoxes) ResumeNext([&] { box->Enabled(selectedSides); });
    ResumeNext([&] { lblBorderColor.Enabled(true); });
    ResumeNext([&] { ckbBorders.Value(true); });
  }
  RefreshPreview();
}

void fCreateStyle::SideOptionChange(forms::OptionButton& option) {
  if (!mTWX::gEventsEnabled) return;
  Suppressed suppressed;
  const bool selected = vba::ValueOr([&] { return option.Value(); }, false);
  if (selected) {
    for (forms::CheckBox* box : {&ckbTop, &ckbBottom, &ckbLeft, &ckbRight}) ResumeNext([&] { box->Enabled(false); });
  }
  RefreshPreview();
}

void fCreateStyle::optSelectedSides_Change() {
  if (!mTWX::gEventsEnabled) return;
  Suppressed suppressed;
  const bool enable = vba::ValueOr([&] { return cmbBorderStyle.ListIndex() > 0 && optSelectedSides.Value(); }, false);
  if (enable) {
    for (forms::CheckBox* box : {&ckbTop, &ckbBottom, &ckbLeft, &ckbRight}) ResumeNext([&] { box->Enabled(true); });
  }
  RefreshPreview();
}
