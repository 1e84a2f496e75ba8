// The primary display and the pointer.
#include <windows.h>

#include <atomic>

#include "platform/platform.h"

namespace pendolux::platform {
namespace {

std::atomic<long> last_x{0};
std::atomic<long> last_y{0};

// The sampler asks for the pointer in one cycle and takes it in a later one;
// GetCursorPos answers at once, so the answer simply waits here.
thread_local bool answer_waiting = false;
thread_local Point answer{};

}  // namespace

bool initialise() { return true; }

DisplaySize primary_display_size() {
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    if (::EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode) && mode.dmPelsWidth > 0 && mode.dmPelsHeight > 0)
        return {static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight)};
    return {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

Point pointer_position() {
    POINT at{};
    // On a secure desktop the query fails: the last position stands.
    if (::GetCursorPos(&at)) {
        last_x.store(at.x);
        last_y.store(at.y);
    }
    return {static_cast<int>(last_x.load()), static_cast<int>(last_y.load())};
}

void request_pointer_position() {
    answer = pointer_position();
    answer_waiting = true;
}

bool take_pointer_position(Point& position) {
    if (!answer_waiting) return false;
    answer_waiting = false;
    position = answer;
    return true;
}

}  // namespace pendolux::platform
