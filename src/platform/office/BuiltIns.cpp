#include "platform/office/BuiltIns.h"

#include <map>

#include "platform/office/Constants.h"

namespace office {

namespace {

ControlDef B(int32_t id, std::string caption, bool group = false, std::string shortcut = {}) {
  return ControlDef{id, msoControlButton, std::move(caption), group, id, std::move(shortcut), {}};
}

ControlDef P(int32_t id, std::string caption, std::vector<ControlDef> controls, bool group = false) {
  return ControlDef{id, msoControlPopup, std::move(caption), group, 0, {}, std::move(controls)};
}

std::vector<BarDef> MakeBars() {
  std::vector<BarDef> bars;
  bars.push_back(BarDef{
      kWorksheetMenuBar,
      msoBarTypeMenuBar,
      msoBarTop,
      true,
      {
          P(30002, "&File",
            {B(18, "&New...", false, "Ctrl+N"), B(23, "&Open...", false, "Ctrl+O"), B(106, "&Close"),
             B(3, "&Save", true, "Ctrl+S"), B(748, "Save &As..."), B(4, "&Print...", true, "Ctrl+P"),
             B(752, "E&xit", true)}),
          P(30003, "&Edit",
            {B(128, "&Undo", false, "Ctrl+Z"), B(129, "&Redo", false, "Ctrl+Y"), B(21, "Cu&t", true, "Ctrl+X"),
             B(19, "&Copy", false, "Ctrl+C"), B(22, "&Paste", false, "Ctrl+V"), B(755, "Paste &Special..."),
             B(478, "&Delete...", true), B(1849, "&Find...", true, "Ctrl+F"), B(313, "R&eplace...", false, "Ctrl+H"),
             B(757, "&Go To...", false, "Ctrl+G")}),
          P(30004, "&View",
            {B(723, "&Normal"), B(5736, "&Page Break Preview"), B(3956, "&Formula Bar", true), B(3957, "&Status Bar"),
             B(178, "Full Scr&een", true), B(925, "&Zoom...")}),
          P(30005, "&Insert",
            {B(295, "C&ells..."), B(296, "&Rows"), B(297, "&Columns"), B(945, "&Worksheet"),
             B(385, "&Function...", true), B(1589, "Co&mment")}),
          P(kFormatMenuId, "F&ormat",
            {B(855, "C&ells...", false, "Ctrl+1"),
             P(30020, "&Row", {B(541, "H&eight..."), B(542, "&AutoFit"), B(883, "&Hide"), B(884, "&Unhide")}),
             P(30021, "&Column",
               {B(543, "&Width..."), B(544, "&AutoFit Selection"), B(886, "&Hide"), B(887, "&Unhide"),
                B(545, "&Standard Width...")}),
             P(30026, "S&heet",
               {B(889, "&Rename"), B(890, "&Hide"), B(891, "&Unhide..."), B(3938, "&Background..."),
                B(5771, "&Tab Color...")}),
             B(852, "&AutoFormat...", true), B(3058, "Con&ditional Formatting..."), B(254, "&Style...")}),
          P(kToolsMenuId, "&Tools",
            {B(2, "&Spelling...", false, "F7"), B(5868, "&Error Checking..."), B(2040, "S&hare Workbook...", true),
             P(30029, "&Protection", {B(893, "&Protect Sheet..."), B(894, "Protect &Workbook...")}),
             P(kFormulaAuditingId, "Formula A&uditing",
               {B(452, "Trace &Precedents"), B(kTraceDependentsId, "Trace &Dependents"),
                B(453, "Remove &All Arrows", true)},
               true),
             P(30017, "&Macro",
               {B(186, "&Macros...", false, "Alt+F8"), B(184, "&Record New Macro..."),
                B(1695, "&Visual Basic Editor", true, "Alt+F11")}),
             B(943, "Add-&Ins...", true), B(797, "&Customize..."), B(522, "&Options...")}),
          P(30011, "&Data",
            {B(928, "&Sort..."),
             P(30031, "&Filter", {B(899, "Auto&Filter"), B(900, "&Show All"), B(901, "&Advanced Filter...")}),
             B(929, "S&ubtotals...", true), B(3960, "Va&lidation..."),
             P(30032, "&Group and Outline",
               {B(3153, "&Hide Detail"), B(3154, "&Show Detail"), B(3159, "&Group...", true), B(3160, "&Ungroup...")},
               true)}),
          P(30009, "&Window",
            {B(303, "&New Window"), B(298, "&Arrange..."), B(865, "&Hide", true), B(866, "&Unhide..."),
             B(302, "&Split", true), B(443, "F&reeze Panes")}),
          P(30010, "&Help", {B(984, "Microsoft Excel &Help", false, "F1"), B(927, "&About Microsoft Excel", true)}),
      }});
  bars.push_back(BarDef{"Standard",
                        msoBarTypeNormal,
                        msoBarTop,
                        true,
                        {B(2520, "&New"), B(23, "&Open..."), B(3, "&Save"), B(2521, "&Print"), B(21, "Cu&t", true),
                         B(19, "&Copy"), B(22, "&Paste"), B(128, "&Undo", true), B(129, "&Redo"),
                         B(210, "Sort &Ascending", true), B(211, "Sort &Descending")}});
  bars.push_back(BarDef{
      "Formatting",
      msoBarTypeNormal,
      msoBarTop,
      true,
      {B(113, "&Bold"), B(114, "&Italic"), B(115, "&Underline"), B(120, "Align &Left", true), B(122, "&Center"),
       B(121, "Align &Right"), B(402, "&Merge and Center"), B(395, "&Currency Style", true), B(396, "&Percent Style"),
       B(397, "C&omma Style"), B(kIncreaseDecimalId, "&Increase Decimal"), B(kDecreaseDecimalId, "&Decrease Decimal"),
       B(3162, "&Decrease Indent", true), B(3161, "&Increase Indent")}});
  bars.push_back(BarDef{
      "Formula Auditing",
      msoBarTypeNormal,
      msoBarFloating,
      false,
      {B(452, "Trace &Precedents"), B(kTraceDependentsId, "Trace &Dependents"), B(453, "Remove &All Arrows", true)}});
  return bars;
}

void Index(const std::vector<ControlDef>& defs, std::map<int32_t, const ControlDef*>& ids) {
  for (const ControlDef& d : defs) {
    ids.emplace(d.id, &d);  // the first place Excel keeps a command wins
    Index(d.controls, ids);
  }
}

const std::map<int32_t, const ControlDef*>& Ids() {
  static const std::map<int32_t, const ControlDef*> ids = [] {
    std::map<int32_t, const ControlDef*> m;
    for (const BarDef& bar : BuiltInBars()) Index(bar.controls, m);
    return m;
  }();
  return ids;
}

}  // namespace

const std::vector<BarDef>& BuiltInBars() {
  static const std::vector<BarDef> bars = MakeBars();
  return bars;
}

const ControlDef* BuiltInControl(int32_t id) {
  auto it = Ids().find(id);
  return it == Ids().end() ? nullptr : it->second;
}

}  // namespace office
