#include "libs/base/Messages.h"

#include <map>

namespace TWBaseLib::messages {

namespace {

// Texts that callers join with names of their own carry the blanks and
// quotation marks they need at their ends.
const std::map<int32_t, std::string>& Table() {
  static const std::map<int32_t, std::string> table = {
      // Captions of the fifteen style categories.
      {3000, "Numbers"},
      {3001, "Currency"},
      {3002, "Percentages"},
      {3003, "Multiples"},
      {3004, "Dates and Times"},
      {3005, "Yes/No"},
      {3006, "Fonts"},
      {3007, "Underlines"},
      {3008, "Horizontal Alignment"},
      {3009, "Vertical Alignment"},
      {3010, "Cell Colors"},
      {3011, "Borders"},
      {3012, "Headings, Labels and Notes"},
      {3013, "Paintbrush Styles"},
      {3014, "Other Styles"},

      // Start-up.
      {3021, "Your Velomark preferences could not be loaded.  "
             "The default settings will be used and saved as your preferences."},
      {3022, "The default settings of "},  // then the product name, then 3023
      {3023, " could not be created.  Please contact technical support."},
      {3024, "Unable to open the examples workbook \""},  // then the file name, then 3025
      {3025, "\".  Please contact technical support."},

      // Name stem of captured paintbrush styles ("Paintbrush 1" to "Paintbrush 5").
      {3030, "Paintbrush "},

      // Smart Precedents on a cell without a formula.
      {3050, "The active cell does not contain a formula, so it has no precedents to show."},

      // Import of a file that loads but holds no readable preferences.
      {3060, "The selected file does not contain valid Velomark preferences.  Nothing was imported."},

      // Comment of a captured style: 3070, sheet, 3071, cell address, 3072, date and time.
      {3070, "Captured from sheet "},
      {3071, " at "},
      {3072, " on "},

      // A lesson workbook that cannot be opened: 3095, workbook name, 3096.
      {3095, "Unable to open the lesson workbook \""},
      {3096, "\".  Please check the lesson folder in the settings or contact technical support."},

      // The hot-key manager's own names of the 103 commands, text 10 * (2000 + index).
      {20000, "Smart Copy Right"},
      {20010, "Smart Copy Down"},
      {20020, "Smart Transpose Formula"},
      {20030, "Smart Formula Column Spacing"},
      {20040, "Smart Formula Row Spacing"},
      {20050, "Smart Fill Dates"},
      {20060, "Smart Fill Numbers"},
      {20070, "Smart Precedents"},
      {20080, "Smart Dependents"},
      {20090, "Set Bookmark"},
      {20100, "Go To Next Bookmark"},
      {20110, "Go To Previous Bookmark"},
      {20120, "Clear Bookmarks"},
      {20130, "Go To Next Sheet"},
      {20140, "Go To Previous Sheet"},
      {20150, "AutoColor Sheet"},
      {20160, "Apply Sheet Style"},
      {20170, "Paintbrush Capture"},
      {20180, "Paintbrush Apply"},
      {20190, "General Number VedudAvuva"},
      {20200, "Currency VedudAvuva"},
      {20210, "Percent VedudAvuva"},
      {20220, "Multiple VedudAvuva"},
      {20230, "Date VedudAvuva"},
      {20240, "Binary Number VedudAvuva"},
      {20250, "Underline VedudAvuva"},
      {20260, "Center VedudAvuva"},
      {20270, "Horizontal Alignment VedudAvuva"},
      {20280, "Vertical Alignment VedudAvuva"},
      {20290, "Border VedudAvuva"},
      {20300, "Cell Back Color VedudAvuva"},
      {20310, "My Header VedudAvuva"},
      {20320, "My Column Header VedudAvuva"},
      {20330, "My Label VedudAvuva"},
      {20340, "My Highlight VedudAvuva"},
      {20350, "My Font VedudAvuva"},
      {20360, "My VedudAvuva 6"},
      {20370, "My VedudAvuva 7"},
      {20380, "My VedudAvuva 8"},
      {20390, "My VedudAvuva 9"},
      {20400, "My VedudAvuva 10"},
      {20410, "My VedudAvuva 11"},
      {20420, "My VedudAvuva 12"},
      {20430, "My VedudAvuva 13"},
      {20440, "My VedudAvuva 14"},
      {20450, "My VedudAvuva 15"},
      {20460, "Blue Black VedudAvuva"},
      {20470, "No AutoColor VedudAvuva"},
      {20480, "My Color VedudAvuva 3"},
      {20490, "My Color VedudAvuva 4"},
      {20500, "My Color VedudAvuva 5"},
      {20510, "Increase Decimal"},
      {20520, "Decrease Decimal"},
      {20530, "Increase Font Size"},
      {20540, "Decrease Font Size"},
      {20550, "Toggle Error Trap"},
      {20560, "Toggle Label Leaders"},
      {20570, "Toggle Dash Line"},
      {20580, "Indent VedudAvuva"},
      {20590, "Row Height VedudAvuva"},
      {20600, "Column Width VedudAvuva"},
      {20610, "AutoFit Rows"},
      {20620, "AutoFit Columns"},
      {20630, "Insert Rows"},
      {20640, "Insert Columns"},
      {20650, "Delete Rows"},
      {20660, "Delete Columns"},
      {20670, "Group Rows"},
      {20680, "Group Columns"},
      {20690, "Ungroup Rows"},
      {20700, "Ungroup Columns"},
      {20710, "Expand All Row Levels"},
      {20720, "Expand All Column Levels"},
      {20730, "Collapse All Row Levels"},
      {20740, "Collapse All Column Levels"},
      {20750, "Hide Rows"},
      {20760, "Hide Columns"},
      {20770, "Unhide Rows"},
      {20780, "Unhide Columns"},
      {20790, "Convert Hidden to Groups"},
      {20800, "Cycle Top Border"},
      {20810, "Cycle Bottom Border"},
      {20820, "Cycle Left Border"},
      {20830, "Cycle Right Border"},
      {20840, "Outline Border"},
      {20850, "Light Outline Border"},
      {20860, "Remove Borders"},
      {20870, "Zoom In"},
      {20880, "Zoom Out"},
      {20890, "Toggle Application Window"},
      {20900, "Maximize Application Window"},
      {20910, "Go To First Sheet"},
      {20920, "Go To Last Sheet"},
      {20930, "AutoColor Workbook"},
      {20940, "Divide by Ten"},
      {20950, "Multiply by Ten"},
      {20960, "Toggle Wrap Text"},
      {20970, "Right Indent VedudAvuva"},
      {20980, "Toggle Gridlines"},
      {20990, "Arrange Window"},
      {21000, "Remove Unused Number Formats"},
      {21010, "Remove Invalid Names"},
      {21020, "AutoColor Selection"},
  };
  return table;
}

}  // namespace

std::optional<std::string> Text(int32_t id) {
  const auto& table = Table();
  auto it = table.find(id);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

}  // namespace TWBaseLib::messages
