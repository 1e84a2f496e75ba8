/*
 * After a display change, moves the meter to the top-left corner that monitors_changed returns for
 * its current one, if it returns any.
 */
#include "gui/win32/monitor_watch.h"

#include "core/monitors/current_monitors.h"

namespace pendolux::wingui {

void on_display_change(HWND meter) {
    RECT place{};
    if (!::GetWindowRect(meter, &place)) return;
    if (const auto moved = monitors_changed({place.left, place.top}))
        ::SetWindowPos(meter, nullptr, moved->left, moved->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace pendolux::wingui
