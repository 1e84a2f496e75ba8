#include "gui/win32/main_loop_driver.h"

#include <deque>

#include "core/app/main_loop_run.h"
#include "core/app/meter_box_watch.h"
#include "core/app/program_life.h"
#include "gui/win32/dialog_launchers.h"
#include "gui/win32/meter_window.h"
#include "gui/win32/popup_menu.h"
#include "gui/win32/tray_icon.h"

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
    launch_menu_item(id, {open_settings_dialog, open_skin_chooser, open_skin_creator, confirm_reset, open_info_box,
                          quit_program, [] {
                              update_tray_tip();
                              request_face_redraw();
                          }});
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

void on_second_start() {
    LoopEvent event;
    event.kind = LoopEvent::Kind::second_start;
    queue_event(event);
}

void wake_main_loop() {
    if (passes_running || meter_window() == nullptr) return;
    passes_running = true;
    ::SetTimer(meter_window(), pass_timer_id, static_cast<UINT>(timer_period::loop_pass.count()), nullptr);
}

void run_main_loop_pass() {
    // The popup menu and the reset question run nested message loops; no
    // pass runs its tests while one of them is open.
    if (in_pass) return;
    in_pass = true;
    const HWND meter = meter_window();
    const bool more = run_loop_pass(
        state, events,
        {meter_place, [meter] { return ::GetForegroundWindow() == meter; },
         [meter](int x, int y) { show_popup_menu(the_menu, meter, x, y); }, set_meter_hidden,
         [meter](int left, int top) { ::MoveWindow(meter, left, top, meter_size, meter_size, TRUE); }, act_on_menu});
    if (!more) {
        ::KillTimer(meter, pass_timer_id);
        passes_running = false;
        // The pointer may come to rest in the box where the tile gets no
        // message (its cut-off corners): the sampler tells.
        arm_meter_box_watch(meter_place());
    }
    in_pass = false;
}

void on_session_end() { quit_program(); }

void watch_meter_box() {
    // From the sampler thread: only a posted message may reach the meter.
    set_meter_box_wake([] { ::PostMessageA(meter_window(), wake_message, 0, 0); });
    arm_meter_box_watch(meter_place());
}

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
