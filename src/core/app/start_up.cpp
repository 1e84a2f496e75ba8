#include "core/app/start_up.h"

#include "core/config/config_file.h"
#include "core/config/program_state.h"
#include "core/measure/display_size.h"
#include "core/measure/measure.h"
#include "core/monitors/current_monitors.h"
#include "core/records/records.h"
#include "platform/platform.h"

namespace pendolux {

void measure_display_and_load_record(const FirstStartSteps& steps) {
    // 1-3: the display, the sampler's arrays (static, zero) and the jump limit.
    const platform::DisplaySize display = platform::primary_display_size();
    set_display_size(display.width, display.height);
    compute_jump_limit();

    // 4: the record; the program folder was settled before.
    const bool first_start = load_config(display_width(), display_height()) == ConfigLoad::created;
    steps.record_loaded();
    take_monitors_at_start();
    // A first start cut short before the settings were applied left a record
    // without a calibration: it would count no distance for ever, so it asks
    // again. Its totals and reset time are kept.
    const bool calibrated = config().cm_per_px_x > 0.0 && config().cm_per_px_y > 0.0;
    if (!first_start && calibrated) return;
    if (first_start) reset_totals();
    steps.show_first_start_message();
    steps.open_settings_dialog();
}

}  // namespace pendolux
