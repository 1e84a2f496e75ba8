#include "gui/win32/main_loop_driver.h"

#include <deque>

#include "core/config/config_file.h"
#include "core/config/program_state.h"
#include "gui/win32/application.h"
#include "gui/win32/dialog_launchers.h"
#include "gui/win32/meter_window.h"
#include "gui/win32/popup_menu.h"
#include "platform/key_codes.h"
#include "platform/platform.h"

namespace pendolux::wingui {
namespace {

HMENU the_menu = nullptr;
std::deque<LoopEvent> events;
MainLoopState state;
bool passes_running = false;
bool in_pass = false;

void queue_event(const LoopEvent& event) {
    events.push_back(event);
    wake_main_loop();
}

void act_on_menu(int id) {
    switch (id) {
    case menu_settings: open_settings_dialog(); break;
    case menu_skin_chooser: open_skin_chooser(); break;
    case menu_skin_creator: open_skin_creator(); break;
    case menu_reset: confirm_reset(); break;
    case menu_info: open_info_box(); break;
    case menu_quit: quit_program(); break;
    default: break;
    }
}

}  // namespace

void set_popup_menu(HMENU menu) { the_menu = menu; }

void on_tray_message(UINT mouse_message) {
    // Pointer motion over the icon is no action; everything else is an event.
    if (mouse_message == WM_MOUSEMOVE) return;
    LoopEvent event;
    event.kind = LoopEvent::Kind::tray;
    event.tray = mouse_message == WM_RBUTTONDOWN     ? TrayMessage::right_button_down
                 : mouse_message == WM_LBUTTONDBLCLK ? TrayMessage::left_double_click
                                                     : TrayMessage::other;
    queue_event(event);
}

void on_menu_command(int id) {
    LoopEvent event;
    event.kind = LoopEvent::Kind::menu;
    event.menu_id = id;
    queue_event(event);
}

void wake_main_loop() {
    if (passes_running || meter_window() == nullptr) return;
    passes_running = true;
    ::SetTimer(meter_window(), pass_timer_id, pass_period_ms, nullptr);
}

void run_main_loop_pass() {
    // The popup menu and the reset question run nested message loops; no
    // pass runs its tests while one of them is open.
    if (in_pass) return;
    in_pass = true;
    PassInput input;
    if (!events.empty()) {
        input.event = events.front();
        events.pop_front();
    }
    const platform::Point pointer = platform::pointer_position();
    input.x = pointer.x;
    input.y = pointer.y;
    const HWND meter = meter_window();
    input.meter = meter_place();
    input.meter_foreground = ::GetForegroundWindow() == meter;
    input.left_button = [] { return platform::async_key_state(vk::lbutton) != 0; };

    const PassResult result = main_loop_pass(state, input);
    switch (result.branch) {
    case PassBranch::show_menu: show_popup_menu(the_menu, meter, input.x, input.y); break;
    case PassBranch::toggle_meter: set_meter_hidden(!result.show_meter); break;
    case PassBranch::release_or_hover:
        config().window_x = input.meter.left;
        config().window_y = input.meter.top;
        save_config();
        break;
    case PassBranch::menu_action: act_on_menu(result.menu_id); break;
    case PassBranch::drag_start:
    case PassBranch::none: break;
    }
    if (result.move_meter) ::MoveWindow(meter, result.move_left, result.move_top, meter_size, meter_size, TRUE);

    const platform::Point now = platform::pointer_position();
    if (events.empty() && !pass_needed(state, meter_place(), now.x, now.y)) {
        ::KillTimer(meter, pass_timer_id);
        passes_running = false;
    }
    in_pass = false;
}

void on_session_end() { quit_program(); }

const MainLoopState& main_loop_state() { return state; }

void run_main_loop() {
    MSG message;
    for (;;) {
        const BOOL got = ::GetMessageA(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) quit_program();
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

}  // namespace pendolux::wingui
