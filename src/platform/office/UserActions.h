#pragma once
// What a user does with Excel's menus and toolbars, for the program and the
// tests: opening a pop-up runs its action, as Excel does when the menu drops
// down; clicking runs a control's action. Neither works on a hidden or a
// disabled control.

#include <memory>
#include <string_view>

namespace office {

class CommandBar;
class CommandBarControl;

// False (nothing runs) when the control is hidden or disabled.
bool UserOpen(CommandBarControl& popup);
bool UserClick(CommandBarControl& control);

// Follows a path of captions ("Velomar&k/&Tools/&Rows") from the bar,
// each segment matched as Controls("Text") matches, opening every pop-up on
// the way before its own controls are looked up (open True opens the last
// one too). Refused (error 5, naming the segment) when a segment is missing,
// hidden or disabled, or a control on the way is not a pop-up.
std::shared_ptr<CommandBarControl> OpenPath(CommandBar& bar, std::string_view path, bool openLast = true);
// OpenPath to the last control's parent, then clicks the last control.
std::shared_ptr<CommandBarControl> ClickPath(CommandBar& bar, std::string_view path);

}  // namespace office
