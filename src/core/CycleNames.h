#pragma once
// Keeps the hot-key manager's names of the 36 cycle commands and the cycles'
// names in the settings in step (module mTWX).

namespace mTWX {

// Hands the names of the live settings' cycles to the hot-key manager, in
// the cycle table's order, and puts them in force.
void SetHotKeyMacroNames();

// Takes the manager's names back into the cycles of the live settings, and
// of the settings dialog's working copy while that dialog is open (it is
// never opened for this), then writes the preferences file.
void UpdateToggleNamesFromHotKeys();

}  // namespace mTWX
