/*
 * Builds the tray popup menu from the core's item list and shows it. show_popup_menu sets the
 * pause item's check mark from counting_paused each time before tracking, so the mark matches the
 * state at the moment the menu opens.
 */
#include "gui/win32/popup_menu.h"

#include <string>

#include "core/app/shell_texts.h"
#include "core/measure/counting_hold.h"

namespace pendolux::wingui {

HMENU create_popup_menu() {
    const HMENU menu = ::CreatePopupMenu();
    for (const auto& item : shell_text::menu_items)
        ::AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(item.id), std::string(item.caption).c_str());
    return menu;
}

void show_popup_menu(HMENU menu, HWND owner, int x, int y) {
    ::CheckMenuItem(menu, static_cast<UINT>(menu_pause),
                    MF_BYCOMMAND | (counting_paused() ? MF_CHECKED : MF_UNCHECKED));
    ::SetForegroundWindow(owner);
    ::TrackPopupMenu(menu, TPM_RIGHTBUTTON, x, y, 0, owner, nullptr);
    // Lets the menu close when the user clicks elsewhere next time.
    ::PostMessageA(owner, WM_NULL, 0, 0);
}

}  // namespace pendolux::wingui
