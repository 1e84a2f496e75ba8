/*
 * Runs one pass: gathers the readings into PassInput, lets main_loop_pass choose, then carries out
 * the branch through PassActions; menu ids are routed to MenuLaunchers. The pointer is read again
 * after acting, since moving the meter changes whether another pass matters.
 */
#include "core/app/main_loop_run.h"

#include "core/app/counting_pause.h"
#include "core/config/config_file.h"
#include "core/config/program_state.h"
#include "platform/key_codes.h"
#include "platform/platform.h"

namespace pendolux {

bool run_loop_pass(MainLoopState& state, std::deque<LoopEvent>& events, const PassActions& actions) {
    PassInput input;
    // With an empty queue the pass still runs with a none event, so drags and hovers go on under
    // the pass timer.
    if (!events.empty()) {
        input.event = events.front();
        events.pop_front();
    }
    const platform::Point pointer = platform::pointer_position();
    input.x = pointer.x;
    input.y = pointer.y;
    input.meter = actions.meter_place();
    input.meter_foreground = actions.meter_foreground();
    // Held now: a press since the last pass, made elsewhere or already let go,
    // would pull the meter's centre under a pointer that only passes over it.
    input.left_button = [] { return (platform::async_key_state(vk::lbutton) & platform::key_down_bit) != 0; };

    const PassResult result = main_loop_pass(state, input);
    switch (result.branch) {
    case PassBranch::show_menu: actions.show_menu(input.x, input.y); break;
    case PassBranch::toggle_meter: actions.set_meter_hidden(!result.show_meter); break;
    case PassBranch::release_or_hover:
        // The stored place is the meter's corner as read before this pass's move. Saving is
        // limited to once a second, since a pointer resting in the box takes this branch on each
        // pass.
        config().window_x = input.meter.left;
        config().window_y = input.meter.top;
        save_config(ConfigSync::at_most_once_a_second);
        break;
    case PassBranch::menu_action: actions.menu_action(result.menu_id); break;
    case PassBranch::drag_start:
    case PassBranch::none: break;
    }
    if (result.move_meter) actions.move_meter(result.move_left, result.move_top);

    const platform::Point now = platform::pointer_position();
    return !events.empty() || pass_needed(state, actions.meter_place(), now.x, now.y);
}

void launch_menu_item(int menu_id, const MenuLaunchers& launchers) {
    switch (menu_id) {
    case menu_settings: launchers.settings(); break;
    case menu_skin_chooser: launchers.skin_chooser(); break;
    case menu_skin_creator: launchers.skin_creator(); break;
    case menu_reset: launchers.reset(); break;
    case menu_info: launchers.info(); break;
    case menu_quit: launchers.quit(); break;
    // The pause toggles in the core; only pause_changed may be left empty, since the others are
    // called unconditionally.
    case menu_pause:
        toggle_counting_pause();
        if (launchers.pause_changed) launchers.pause_changed();
        break;
    default: break;
    }
}

}  // namespace pendolux
