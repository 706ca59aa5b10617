#pragma once
// Excel's own command bars as the stand-in builds them: the controls each
// built-in bar and menu holds, in order, with their English captions. A
// Reset puts a built-in bar or menu back to its definition.

#include <cstdint>
#include <string>
#include <vector>

namespace office {

struct ControlDef {
  int32_t id = 0;
  int32_t type = 0;
  std::string caption;
  bool beginGroup = false;
  int32_t faceId = 0;
  std::string shortcutText;
  std::vector<ControlDef> controls;  // a pop-up's own
};

struct BarDef {
  std::string name;
  int32_t type = 0;
  int32_t position = 0;
  bool visible = false;
  std::vector<ControlDef> controls;
};

// Ids of Excel's controls the system reaches.
inline constexpr int32_t kFormatMenuId = 30006;
inline constexpr int32_t kToolsMenuId = 30007;
inline constexpr int32_t kFormulaAuditingId = 30028;
inline constexpr int32_t kTraceDependentsId = 451;
inline constexpr int32_t kIncreaseDecimalId = 398;
inline constexpr int32_t kDecreaseDecimalId = 399;

inline constexpr const char* kWorksheetMenuBar = "Worksheet Menu Bar";

// Excel's built-in bars, in the order CommandBars lists them.
const std::vector<BarDef>& BuiltInBars();

// The definition of a built-in control by its Id, wherever Excel keeps it;
// nullptr for an Id Excel does not know. Definitions live as long as the
// program.
const ControlDef* BuiltInControl(int32_t id);

}  // namespace office
