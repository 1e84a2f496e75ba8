#include "core/app/program_life.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "core/app/counting_pause.h"
#include "core/app/start_up.h"
#include "core/config/config_file.h"
#include "core/config/program_state.h"
#include "core/measure/measure.h"
#include "core/records/records.h"
#include "core/skins/skins_folder.h"

namespace pendolux {
namespace {

std::atomic<bool> record_loaded{false};
std::function<void()> end_process;  // set once, before any way out can be taken

}  // namespace

void run_program(const ShellActions& actions) {
    end_process = actions.end_process;
    // 1-4: the display, the sampler's arrays, the jump limit, the record.
    measure_display_and_load_record(
        {[] { record_loaded = true; }, actions.show_first_start_message, actions.open_settings_dialog});
    // The user's pause holds from the first face and the first count on.
    restore_counting_pause();

    // 5-7
    ensure_skins_folder();
    actions.load_skin_picture();
    actions.load_tray_icon_picture();
    actions.enter_program_folder();

    // 8: without the meter the program ends at once, the record saved.
    if (!actions.create_meter()) quit_program();

    // 9-11: the sampler measures from where the pointer is now.
    set_distance_at_last_log(config().distance.load());
    reset_prev_position();
    actions.watch_meter_box();
    start_sampler(actions.totals_changed);

    // 12: the face is redrawn when the totals change, not by a timer.
    actions.start_timer(timer_period::usage_log, [] { append_usage_record(); });
    actions.start_timer(timer_period::save, [] { save_config(); });

    // 13-15
    actions.create_menu();
    actions.add_tray_icon();
    actions.run_loop();
}

void quit_program() {
    quit_saving();
    if (end_process) end_process();
    std::_Exit(0);
}

void quit_saving() {
    static std::mutex one_at_a_time;
    const std::lock_guard guard(one_at_a_time);
    finish_counting();
    if (record_loaded) save_config();
}

}  // namespace pendolux
