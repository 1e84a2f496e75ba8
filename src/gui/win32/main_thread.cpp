/*
 * Gives the main thread a hidden message-only window through which other threads hand it work.
 * create_main_thread_window records the main thread's id and creates that window.
 * run_on_main_thread sends the window a pointer to the caller's function, and the window procedure
 * calls it. ask_main_thread_to_quit sends another message, which runs quit_program. Before the
 * window exists, or when called on the main thread itself, run_on_main_thread runs the work at
 * once on the calling thread.
 */
#include "gui/win32/main_thread.h"

#include "core/app/program_life.h"

namespace pendolux::wingui {
namespace {

constexpr UINT run_message = WM_APP + 20;
constexpr UINT quit_message = WM_APP + 21;

HWND the_window = nullptr;
DWORD main_thread_id = 0;

LRESULT CALLBACK main_thread_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == run_message) {
        (*reinterpret_cast<const std::function<void()>*>(lparam))();
        return 0;
    }
    // After quit_program the message still falls through to DefWindowProcA, so the waiting
    // SendMessageTimeoutA gets its answer.
    if (message == quit_message) quit_program();
    return ::DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

void create_main_thread_window() {
    main_thread_id = ::GetCurrentThreadId();
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = main_thread_procedure;
    window_class.hInstance = ::GetModuleHandleA(nullptr);
    window_class.lpszClassName = "PendoluxMainThread";
    ::RegisterClassA(&window_class);
    the_window = ::CreateWindowExA(0, window_class.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   window_class.hInstance, nullptr);
}

HWND main_thread_window() { return the_window; }

void run_on_main_thread(const std::function<void()>& work) {
    if (the_window == nullptr || ::GetCurrentThreadId() == main_thread_id) {
        work();
        return;
    }
    // Sent, not posted: the caller goes on only once the work is done. The
    // main thread never waits for a dialog thread, so this cannot deadlock.
    ::SendMessageA(the_window, run_message, 0, reinterpret_cast<LPARAM>(&work));
}

bool ask_main_thread_to_quit(unsigned timeout_ms) {
    if (the_window == nullptr) return false;
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutA(the_window, quit_message, 0, 0, SMTO_BLOCK, timeout_ms, &result) != 0;
}

}  // namespace pendolux::wingui
