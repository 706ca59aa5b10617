#pragma once
// Start-up and shut-down of the component (module mTWX).

namespace mTWX {

// Loads both libraries, registers the two call-backs, loads or builds the
// settings, names the cycles to the hot-key manager and, on the first run,
// opens the examples workbook. False when a library could not be loaded
// (after its message); every later step that fails is skipped.
bool Startup();

// Makes gSettings the settings of the preferences file, or, when it is
// missing or cannot be read, the defaults written back to it (after message
// 3021 when bShowMessage is True). A file that is there is first kept beside
// itself as "UserPreferences.xml.bak".
void LoadUserSettings(bool bShowMessage);

// Lets go of the component's objects in the order of shut-down: gCXL,
// gXLApp, gAddinWorkbook, gXLLib, gBaseLib, gSettings, gBookmarks. Nothing
// is written.
void ReleaseGlobals();

}  // namespace mTWX
