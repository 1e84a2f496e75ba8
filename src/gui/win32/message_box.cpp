#include "gui/win32/message_box.h"

#include <algorithm>
#include <cstdlib>

#include "gui/win32/meter_window.h"

namespace pendolux::wingui {
namespace {

constexpr int gap = 8;

thread_local HHOOK placing_hook = nullptr;

bool overlaps(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool inside(const RECT& box, const RECT& screen) {
    return box.left >= screen.left && box.top >= screen.top && box.right <= screen.right && box.bottom <= screen.bottom;
}

RECT moved(const RECT& box, int dx, int dy) { return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy}; }

// Moves the box clear of the tile once it has placed itself (at the end of
// its WM_INITDIALOG, before it shows).
LRESULT CALLBACK place_box(int code, WPARAM wparam, LPARAM lparam) {
    const HHOOK hook = placing_hook;
    const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lparam);
    if (code == HC_ACTION && message->message == WM_INITDIALOG) {
        placing_hook = nullptr;
        ::UnhookWindowsHookEx(hook);
        const HWND tile = meter_window();
        if (tile != nullptr && ::IsWindowVisible(tile)) {
            RECT box{}, tile_rect{};
            ::GetWindowRect(message->hwnd, &box);
            ::GetWindowRect(tile, &tile_rect);
            MONITORINFO monitor{};
            monitor.cbSize = sizeof monitor;
            ::GetMonitorInfoA(::MonitorFromRect(&box, MONITOR_DEFAULTTONEAREST), &monitor);
            const RECT place = place_clear_of(box, tile_rect, monitor.rcWork);
            if (place.left != box.left || place.top != box.top)
                ::SetWindowPos(message->hwnd, nullptr, place.left, place.top, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    }
    return ::CallNextHookEx(hook, code, wparam, lparam);
}

}  // namespace

HWND message_box_owner(const WindowOwnership& foreground, DWORD own_process, DWORD own_thread) {
    if (foreground.window == nullptr) return nullptr;
    // A window of another thread would be disabled across threads and tie
    // the two threads' input together.
    if (foreground.process != own_process || foreground.thread != own_thread) return nullptr;
    return foreground.window;
}

HWND current_message_box_owner() {
    WindowOwnership foreground;
    foreground.window = ::GetForegroundWindow();
    if (foreground.window != nullptr)
        foreground.thread = ::GetWindowThreadProcessId(foreground.window, &foreground.process);
    return message_box_owner(foreground, ::GetCurrentProcessId(), ::GetCurrentThreadId());
}

RECT place_clear_of(const RECT& box, const RECT& tile, const RECT& screen) {
    if (!overlaps(box, tile)) return box;
    const RECT candidates[] = {
        moved(box, 0, tile.bottom + gap - box.top),  // below the tile
        moved(box, 0, tile.top - gap - box.bottom),  // above it
        moved(box, tile.right + gap - box.left, 0),  // right of it
        moved(box, tile.left - gap - box.right, 0),  // left of it
    };
    const RECT* best = nullptr;
    auto distance = [&box](const RECT& place) {
        return std::abs(place.left - box.left) + std::abs(place.top - box.top);
    };
    for (const RECT& place : candidates) {
        if (inside(place, screen) && (best == nullptr || distance(place) < distance(*best))) best = &place;
    }
    return best != nullptr ? *best : box;
}

int show_message_box(const char* title, const char* text, UINT buttons) {
    const HWND owner = current_message_box_owner();
    // Placed clear of the tile; above every topmost window (the tile, the
    // dialogs), so that a box never opens behind one of them.
    if (placing_hook == nullptr)
        placing_hook = ::SetWindowsHookExA(WH_CALLWNDPROCRET, place_box, nullptr, ::GetCurrentThreadId());
    const int answer = ::MessageBoxA(owner, text, title, buttons | MB_TOPMOST | (owner == nullptr ? MB_TASKMODAL : 0));
    if (placing_hook != nullptr) {
        ::UnhookWindowsHookEx(placing_hook);
        placing_hook = nullptr;
    }
    return answer;
}

}  // namespace pendolux::wingui
