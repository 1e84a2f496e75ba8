#pragma once
// The tray icon's popup menu: the core's items, each with the id the core's
// main loop acts on.
#include <windows.h>

namespace pendolux::wingui {

HMENU create_popup_menu();
// Makes the owner the foreground window and tracks the menu at (x, y) with
// the right button, "Zählung anhalten" checked while counting is paused; a
// chosen item arrives later as WM_COMMAND to the owner.
void show_popup_menu(HMENU menu, HWND owner, int x, int y);

}  // namespace pendolux::wingui
