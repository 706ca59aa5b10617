#pragma once
// Command bars as JSON objects, with Office's property names, for the
// program's dumps and the tests' golden files.

#include <nlohmann/json.hpp>

namespace office {

class CommandBar;
class CommandBarControl;

// caption, type, id, tag, action, beginGroup, visible, enabled; a button
// adds state, faceId, shortcutText, tooltipText (and faceColor for a pasted
// face); a pop-up its controls, nested.
nlohmann::ordered_json ControlJson(const CommandBarControl& control);
// name, type, position, visible, protection and the controls.
nlohmann::ordered_json BarJson(const CommandBar& bar);

}  // namespace office
