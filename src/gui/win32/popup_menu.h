#pragma once
// The tray icon's popup menu: six text items in a fixed order, each with the
// id the core's main loop acts on.
#include <windows.h>

namespace pendolux::wingui {

struct MenuItem {
    const char* caption;  // Windows-1252
    int id;
};
inline constexpr MenuItem popup_menu_items[] = {
    {"Einstellungen", 2}, {"Skin laden", 5}, {"Skin erstellen", 6},
    {"Zur\xFC" "cksetzen", 1}, {"Info", 3}, {"Beenden", 4},
};

HMENU create_popup_menu();
// Makes the owner the foreground window and tracks the menu at (x, y) with
// the right button; a chosen item arrives later as WM_COMMAND to the owner.
void show_popup_menu(HMENU menu, HWND owner, int x, int y);

}  // namespace pendolux::wingui
