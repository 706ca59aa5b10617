#pragma once
// The window commands (module mMacros): zoom the active window by the user's
// interval within 10 and 400, switch Excel's main window between maximized
// and a small window, maximize it, or hand an arrangement to the screen
// service.

#include <cstdint>

namespace mMacros {

void ZoomIn();
void ZoomOut();
void ToggleAppWindow();
void MaximizeAppWindow();
// vArrangement: 1 maximized, 2 top, 3 bottom, 4 left, 5 right half, 6 centred.
void ArrangeWindow(int32_t vArrangement);

}  // namespace mMacros
