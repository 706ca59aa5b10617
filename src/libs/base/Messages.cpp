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
