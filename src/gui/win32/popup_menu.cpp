#include "gui/win32/popup_menu.h"

#include "core/app/main_loop.h"

namespace pendolux::wingui {

static_assert(popup_menu_items[0].id == menu_settings && popup_menu_items[1].id == menu_skin_chooser &&
              popup_menu_items[2].id == menu_skin_creator && popup_menu_items[3].id == menu_reset &&
              popup_menu_items[4].id == menu_info && popup_menu_items[5].id == menu_quit);

HMENU create_popup_menu() {
    const HMENU menu = ::CreatePopupMenu();
    for (const MenuItem& item : popup_menu_items)
        ::AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(item.id), item.caption);
    return menu;
}

void show_popup_menu(HMENU menu, HWND owner, int x, int y) {
    ::SetForegroundWindow(owner);
    ::TrackPopupMenu(menu, TPM_RIGHTBUTTON, x, y, 0, owner, nullptr);
    // Lets the menu close when the user clicks elsewhere next time.
    ::PostMessageA(owner, WM_NULL, 0, 0);
}

}  // namespace pendolux::wingui
