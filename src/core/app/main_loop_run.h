#pragma once
// One main-loop pass as both front ends run it: take at most one queued
// event, read the pointer and the left button, apply the core's branch rules,
// store the position where they say so, and hand the rest to the front end.
#include <deque>
#include <functional>

#include "core/app/main_loop.h"

namespace pendolux {

// What the front end carries out.
struct PassActions {
    std::function<MeterPlace()> meter_place;  // the meter window's top-left corner now
    std::function<bool()> meter_foreground;
    std::function<void(int x, int y)> show_menu;
    std::function<void(bool hidden)> set_meter_hidden;
    std::function<void(int left, int top)> move_meter;
    std::function<void(int menu_id)> menu_action;
};

// Runs one pass. False when no further pass can do anything until a new
// event comes: the front end may stop its pass timer.
bool run_loop_pass(MainLoopState& state, std::deque<LoopEvent>& events, const PassActions& actions);

// The popup menu's items, each to the front end's own launcher. The pause is
// toggled here; pause_changed then shows it (menu check, tool tip, face).
struct MenuLaunchers {
    std::function<void()> settings, skin_chooser, skin_creator, reset, info, quit;
    std::function<void()> pause_changed;
};
void launch_menu_item(int menu_id, const MenuLaunchers& launchers);

}  // namespace pendolux
