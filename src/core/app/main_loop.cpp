/*
 * Decides each main-loop pass from the event and the pointer, with the drag flag carried between
 * passes in MainLoopState. The tests run in a fixed order and the earlier ones win: tray clicks, a
 * second start, a press or rest inside the meter box, and only then a menu event. The caller
 * carries out the returned actions.
 */
#include "core/app/main_loop.h"

#include "core/display/face_layout.h"

namespace pendolux {

bool inside_meter_box(const MeterPlace& meter, int x, int y) {
    using face_layout::face_size;
    return meter.left < x && x < meter.left + face_size && meter.top < y && y < meter.top + face_size;
}

PassResult main_loop_pass(MainLoopState& state, const PassInput& input) {
    PassResult result;
    const LoopEvent& event = input.event;
    const bool inside = inside_meter_box(input.meter, input.x, input.y);
    if (event.kind == LoopEvent::Kind::tray && event.tray == TrayMessage::right_button_down) {
        result.branch = PassBranch::show_menu;
    } else if (event.kind == LoopEvent::Kind::tray && event.tray == TrayMessage::left_double_click) {
        result.branch = PassBranch::toggle_meter;
        state.meter_hidden = !state.meter_hidden;
        result.show_meter = !state.meter_hidden;
    } else if (event.kind == LoopEvent::Kind::second_start) {
        result.branch = PassBranch::toggle_meter;
        state.meter_hidden = false;
        result.show_meter = true;
    } else if (input.left_button() && input.meter_foreground && inside) {
        result.branch = PassBranch::drag_start;
        state.dragging = true;
    } else if (!input.left_button() && inside) {
        result.branch = PassBranch::release_or_hover;
        state.dragging = false;
        result.store_position = true;
    } else if (event.kind == LoopEvent::Kind::menu) {
        result.branch = PassBranch::menu_action;
        result.menu_id = event.menu_id;
    }
    // Dragging persists across passes until a pass lands in the release branch. Every pass
    // meanwhile moves the meter, even when another branch was taken.
    if (state.dragging) {
        result.move_meter = true;
        // The meter's centre under the pointer.
        result.move_left = input.x - face_layout::face_size / 2;
        result.move_top = input.y - face_layout::face_size / 2;
    }
    return result;
}

bool pass_needed(const MainLoopState& state, const MeterPlace& meter, int x, int y) {
    return state.dragging || inside_meter_box(meter, x, y);
}

}  // namespace pendolux
