#include "platform/second_start.h"

#include <windows.h>

namespace pendolux::platform {
namespace {

constexpr const char* channel_class = "PendoluxSecondStart";
constexpr UINT knock_message = WM_APP + 1;

std::function<void()> second_start_handler;

LRESULT CALLBACK channel_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == knock_message) {
        if (second_start_handler) second_start_handler();
        return 0;
    }
    return ::DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

bool open_second_start_channel(const std::string& folder, std::function<void()> on_second_start) {
    second_start_handler = std::move(on_second_start);
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = channel_procedure;
    window_class.hInstance = ::GetModuleHandleA(nullptr);
    window_class.lpszClassName = channel_class;
    ::RegisterClassA(&window_class);
    // A message-only window: found by its title, never shown, no broadcasts.
    return ::CreateWindowExA(0, channel_class, folder.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             window_class.hInstance, nullptr) != nullptr;
}

int second_start_socket() { return -1; }

void take_second_starts() {}

bool knock_on_running_program(const std::string& folder) {
    const HWND channel = ::FindWindowExA(HWND_MESSAGE, nullptr, channel_class, folder.c_str());
    if (channel == nullptr) return false;
    // This start came from the user, so it may hand the right to come to
    // the front on to the running program.
    DWORD process = 0;
    ::GetWindowThreadProcessId(channel, &process);
    ::AllowSetForegroundWindow(process);
    return ::PostMessageA(channel, knock_message, 0, 0) != 0;
}

}  // namespace pendolux::platform
