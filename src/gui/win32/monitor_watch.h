#pragma once
#include <windows.h>

namespace pendolux::wingui {

// WM_DISPLAYCHANGE: monitors were added, removed or moved. Measures on the
// new layout and brings the meter back when it is left on no monitor.
void on_display_change(HWND meter);

}  // namespace pendolux::wingui
