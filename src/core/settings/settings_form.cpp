/*
 * Moves settings between the shared config() record and the dialog's control state.
 * fill_settings_form builds the controls on opening, and select_diagonal_unit keeps the visible
 * box and its label in step with the unit. apply_settings stores the controls through
 * store_settings, then recalibrates and saves.
 */
#include "core/settings/settings_form.h"

#include "core/config/config_file.h"
#include "core/config/program_state.h"
#include "core/measure/measure.h"
#include "core/monitors/monitor_prefill.h"
#include "core/settings/settings_texts.h"
#include "core/settings/text_reading.h"
#include "platform/platform.h"

namespace pendolux {

SettingsForm fill_settings_form(const ConfigRecord& record) {
    SettingsForm form;
    form.always_on_top = record.always_on_top != 0;
    form.autostart = record.autostart != 0;
    form.logging = record.logging != 0;
    // Only 1 means inches; any other stored value, 0 included, opens in centimetres. diagonal_text
    // keeps four characters, so 15.4 shows as "15.4" and 7 as "7.00".
    if (record.diagonal_in_inches == 1) {
        select_diagonal_unit(form, DiagonalUnit::inches);
        form.inch_text = diagonal_text(record.diagonal);
    } else {
        select_diagonal_unit(form, DiagonalUnit::centimetres);
        form.centimetre_text = diagonal_text(record.diagonal);
    }
    form.aspect_text = aspect_text(record.aspect_x, record.aspect_y);
    // Not described yet (a first start): the primary monitor's own size, when
    // it reports a plausible one, for the user to confirm.
    if (record.diagonal == 0.0 && record.aspect_x == 0 && record.aspect_y == 0) {
        // The suggestion replaces the "0.00" that the zero diagonal put in the visible box; the
        // other box stays empty.
        if (const auto suggestion = primary_monitor_suggestion()) {
            (form.inch_box_visible ? form.inch_text : form.centimetre_text) =
                form.inch_box_visible ? suggestion->inch_text : suggestion->centimetre_text;
            form.aspect_text = suggestion->aspect_text;
        }
    }
    return form;
}

void select_diagonal_unit(SettingsForm& form, DiagonalUnit unit) {
    form.unit = unit;
    form.inch_box_visible = unit == DiagonalUnit::inches;
    form.unit_label = form.inch_box_visible ? settings_text::unit_inches : settings_text::unit_centimetres;
}

void store_settings(const SettingsForm& form, ConfigRecord& record) {
    record.always_on_top = form.always_on_top ? 1 : 0;
    record.autostart = form.autostart ? 1 : 0;
    record.logging = form.logging ? 1 : 0;
    // Stored before the diagonal, because the diagonal is read from the box that this value
    // selects.
    record.diagonal_in_inches = form.unit == DiagonalUnit::inches ? 1 : 0;
    // Each side of the aspect text keeps only its low byte: "16:10" gives 16 and 10, "4" gives 4
    // and 0, and "200" gives -56.
    record.aspect_x = read_integer_byte(colon_field(form.aspect_text, 1));
    record.aspect_y = read_integer_byte(colon_field(form.aspect_text, 2));
    record.diagonal = read_real(record.diagonal_in_inches == 1 ? form.inch_text : form.centimetre_text);
}

void apply_settings(const SettingsForm& form, const std::function<void()>& apply_meter_topmost) {
    // The record is stored first, so the autostart choice and the later steps use the new values;
    // saving comes last so the file holds them all.
    store_settings(form, config());
    calibrate_screen();
    if (apply_meter_topmost) apply_meter_topmost();
    reset_prev_position();
    platform::set_autostart(config().autostart == 1, platform::program_file());
    save_config();
}

void settings_closed() { save_config(); }

}  // namespace pendolux
