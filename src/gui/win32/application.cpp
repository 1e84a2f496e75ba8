#include "gui/win32/application.h"

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <string>

#include "core/app/shell_texts.h"
#include "core/app/start_up.h"
#include "core/config/config_file.h"
#include "core/config/program_state.h"
#include "core/measure/measure.h"
#include "core/records/records.h"
#include "core/skins/skins_folder.h"
#include "gui/win32/dialog_launchers.h"
#include "gui/win32/exit_events.h"
#include "gui/win32/main_loop_driver.h"
#include "gui/win32/main_thread.h"
#include "gui/win32/meter_window.h"
#include "gui/win32/popup_menu.h"
#include "gui/win32/skin_picture.h"
#include "gui/win32/tray_icon.h"
#include "gui/win32/write_failure_notice.h"

namespace pendolux::wingui {
namespace {

constexpr UINT log_period_ms = 60000;
constexpr UINT save_period_ms = 5000;

// Until the record is loaded there is nothing to save, and a save would
// overwrite config.dat with zeros.
std::atomic<bool> record_loaded{false};

void CALLBACK log_timer(HWND, UINT, UINT_PTR, DWORD) { append_usage_record(); }
void CALLBACK save_timer(HWND, UINT, UINT_PTR, DWORD) { save_config(); }

void show_first_start_message() {
    // No owner and no icon; start-up waits for OK.
    ::MessageBoxA(nullptr, std::string(shell_text::first_start_text).c_str(),
                  std::string(shell_text::first_start_title).c_str(), MB_OK);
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

    // 1-4; the program folder was settled before.
    measure_display_and_load_record({[] { record_loaded = true; }, show_first_start_message, open_settings_dialog});

    // 5-7
    ensure_skins_folder();
    load_current_skin_picture();
    load_tray_icon_picture();
    ::SetCurrentDirectoryA(data_folder().c_str());

    // 8: the meter; without it the program ends at once.
    if (!create_meter_window()) quit_program();

    // 9-11
    set_distance_at_last_log(config().distance.load());
    reset_prev_position();
    watch_meter_box();
    start_sampler([] { request_face_redraw(); });

    // 12: log and save timers; the face is redrawn when something changed.
    ::SetTimer(nullptr, 0, log_period_ms, log_timer);
    ::SetTimer(nullptr, 0, save_period_ms, save_timer);

    // 13-14
    set_popup_menu(create_popup_menu());
    add_tray_icon(meter_window());

    // 15
    run_main_loop();
}

void quit_program() {
    finish_counting();
    if (record_loaded) save_config();
    remove_tray_icon();
    if (const HWND meter = meter_window()) ::ShowWindow(meter, SW_HIDE);
    // The sampler and the dialog threads end with the process; nothing waits for them.
    ::ExitProcess(0);
}

}  // namespace pendolux::wingui
