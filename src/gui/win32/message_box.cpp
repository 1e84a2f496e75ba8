#include "gui/win32/message_box.h"

namespace pendolux::wingui {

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

int show_message_box(const char* title, const char* text, UINT buttons) {
    const HWND owner = current_message_box_owner();
    return ::MessageBoxA(owner, text, title, buttons | (owner == nullptr ? MB_TASKMODAL : 0));
}

}  // namespace pendolux::wingui
