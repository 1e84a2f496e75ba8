#pragma once
// Main-loop passes on the main thread. Tray and menu events queue up here and
// a pass takes at most one of them, by the core's branch rules. Passes run
// every 25 ms only while one can do something (an event is queued, the meter
// is being dragged, or the pointer is over it); otherwise the thread sleeps
// in GetMessage until a message comes.
#include <windows.h>

#include "core/app/main_loop.h"

namespace pendolux::wingui {

inline constexpr UINT_PTR pass_timer_id = 1;
// Posted to the meter window when the pointer came to rest in the meter box.
inline constexpr UINT wake_message = WM_APP + 3;

void set_popup_menu(HMENU menu);

// From the meter window's procedure.
void on_tray_message(UINT mouse_message);
void on_menu_command(int id);
// The program was started again: the tile shows.
void on_second_start();
void wake_main_loop();
void run_main_loop_pass();
void on_session_end();

// Once the meter exists, before the sampler starts: the pointer resting in
// the meter box wakes the passes even where the tile gets no message.
void watch_meter_box();

const MainLoopState& main_loop_state();

// The message loop of the main thread; never returns.
[[noreturn]] void run_main_loop();

}  // namespace pendolux::wingui
