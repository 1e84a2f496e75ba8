#include "gui/win32/application.h"

#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <map>
#include <string>

#include "core/app/program_life.h"
#include "core/app/shell_texts.h"
#include "core/config/program_state.h"
#include "gui/win32/dialog_launchers.h"
#include "gui/win32/exit_events.h"
#include "gui/win32/main_loop_driver.h"
#include "gui/win32/main_thread.h"
#include "gui/win32/meter_window.h"
#include "gui/win32/popup_menu.h"
#include "gui/win32/second_start_listener.h"
#include "gui/win32/skin_picture.h"
#include "gui/win32/tray_icon.h"
#include "gui/win32/write_failure_notice.h"

namespace pendolux::wingui {
namespace {

void show_first_start_message() {
    // No owner and no icon; start-up waits for OK.
    ::MessageBoxA(nullptr, std::string(shell_text::first_start_text).c_str(),
                  std::string(shell_text::first_start_title).c_str(), MB_OK);
}

// SetTimer without a window names the timer by the id it returns; the tick is looked up by it.
std::map<UINT_PTR, std::function<void()>> ticks;  // main thread
void CALLBACK run_tick(HWND, UINT, UINT_PTR id, DWORD) {
    if (const auto tick = ticks.find(id); tick != ticks.end()) tick->second();
}

void start_timer(std::chrono::milliseconds period, std::function<void()> tick) {
    // Timer messages come through this thread's loop: none runs before the tick is stored.
    ticks[::SetTimer(nullptr, 0, static_cast<UINT>(period.count()), run_tick)] = std::move(tick);
}

void end_process() {
    remove_tray_icon();
    if (const HWND meter = meter_window()) ::ShowWindow(meter, SW_HIDE);
    // The sampler and the dialog threads end with the process; nothing waits for them.
    ::ExitProcess(0);
}

}  // namespace

void run_pendolux() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    create_main_thread_window();
    // From the very start, so that a session ending during the first-start
    // message still ends with the record saved.
    route_exit_events();
    show_write_failures();

    run_program({
        .show_first_start_message = show_first_start_message,
        .open_settings_dialog = open_settings_dialog,
        .load_skin_picture = load_current_skin_picture,
        .load_tray_icon_picture = load_tray_icon_picture,
        .enter_program_folder = [] { ::SetCurrentDirectoryA(data_folder().c_str()); },
        .create_meter = create_meter_window,
        .watch_meter_box = watch_meter_box,
        .totals_changed = request_face_redraw,
        .start_timer = start_timer,
        .create_menu = [] { set_popup_menu(create_popup_menu()); },
        .add_tray_icon =
            [] {
                add_tray_icon(meter_window());
                listen_for_second_starts();
            },
        .run_loop = run_main_loop,
        .end_process = end_process,
    });
    quit_program();
}

}  // namespace pendolux::wingui
