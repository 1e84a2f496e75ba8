#include "gui/win32/exit_events.h"

#include <windows.h>

#include "core/app/program_life.h"
#include "gui/win32/main_thread.h"

namespace pendolux::wingui {
namespace {

// The system ends the process soon after a close, logoff or shutdown event:
// the main thread gets a moment to quit, else the record is saved from here.
constexpr unsigned main_thread_wait_ms = 2000;

BOOL WINAPI on_console_event(DWORD) {
    if (!ask_main_thread_to_quit(main_thread_wait_ms)) {
        quit_saving();
        ::ExitProcess(0);
    }
    return TRUE;
}

}  // namespace

void route_exit_events() { ::SetConsoleCtrlHandler(on_console_event, TRUE); }

}  // namespace pendolux::wingui
