/*
 * Tests the monitor dialog's prefill. suggest_monitor_settings turns a millimetre size into a
 * diagonal in inches and centimetres and the nearest offered aspect. fill_settings_form uses that
 * suggestion only while the record holds no diagonal, and only for a plausible size of the
 * primary. Each case first loads its monitor set through monitors_changed, so the form reads that
 * layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/config_record.h"
#include "core/monitors/current_monitors.h"
#include "core/monitors/monitor_prefill.h"
#include "core/settings/settings_form.h"
#include "monitors/edid_block.h"
#include "platform/fake/fake_platform.h"

namespace pendolux {
namespace {

// The diagonal is sqrt(527² + 296²) = 604.4 mm, shown as 60.4 cm or 604.4 / 25.4 = 23.8 in. Ratios
// off the offered list snap to the nearest one, such as 5:4 and 21:9. Portrait sizes give the same
// aspect as landscape.
TEST(MonitorPrefillTest, SuggestsTheDiagonalAndTheNearestOfferedAspect) {
    struct Case {
        MillimetreSize size;
        std::string inches, centimetres, aspect;
    };
    const Case cases[] = {
        {{527, 296}, "23.8", "60.4", "16:9"},                                        // 24-inch 16:9
        {{518, 324}, "24.1", "61.1", "16:10"},                                       // 24-inch 16:10
        {{344, 193}, "15.5", "39.4", "16:9"},                                        // laptop
        {{338, 270}, "17.0", "43.3", "4:3"},                                         // 5:4: nearest offered is 4:3
        {{304, 228}, "15.0", "38.0", "4:3"},   {{270, 338}, "17.0", "43.3", "4:3"},  // turned to portrait
        {{880, 370}, "37.6", "95.5", "16:9"},                                        // 21:9: nearest offered is 16:9
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inches);
        const MonitorSuggestion suggestion = suggest_monitor_settings(c.size);
        EXPECT_EQ(suggestion.inch_text, c.inches);
        EXPECT_EQ(suggestion.centimetre_text, c.centimetres);
        EXPECT_EQ(suggestion.aspect_text, c.aspect);
    }
}

platform::MonitorInfo primary_with(double width_mm, double height_mm, const std::vector<std::uint8_t>& edid = {}) {
    platform::MonitorInfo info;
    info.width = 1920;
    info.height = 1080;
    info.primary = true;
    info.width_mm = width_mm;
    info.height_mm = height_mm;
    info.edid = edid;
    return info;
}

// Cases set diagonal_in_inches to 1 or 0, and the form shows only the inch text or only the
// centimetre text to match.
ConfigRecord record_with(double diagonal, int inches, int aspect_x, int aspect_y) {
    ConfigRecord record;
    record.diagonal = diagonal;
    record.diagonal_in_inches = static_cast<std::int8_t>(inches);
    record.aspect_x = static_cast<std::int8_t>(aspect_x);
    record.aspect_y = static_cast<std::int8_t>(aspect_y);
    return record;
}

// The dialog opens pre-filled only while the monitor was never described,
// and only from a plausible size of the primary monitor.
TEST(MonitorPrefillTest, TheDialogIsPrefilledOnlyBeforeTheMonitorIsDescribed) {
    struct Case {
        std::string name;
        std::vector<platform::MonitorInfo> monitors;
        ConfigRecord record;
        std::string inch_text, centimetre_text, aspect_text;
    };
    platform::MonitorInfo second = primary_with(960, 540);
    second.primary = false;
    second.x = 1920;
    // When the primary's size is a placeholder, the plausible second monitor is not used and the
    // form keeps its empty values "0.00" and "0:0".
    const Case cases[] = {
        {"first start, plausible size", {primary_with(527, 296)}, record_with(0.0, 1, 0, 0), "23.8", "", "16:9"},
        {"size from the EDID",
         {primary_with(0, 0, test::EdidBlock{}.bytes())},
         record_with(0.0, 1, 0, 0),
         "23.8",
         "",
         "16:9"},
        {"in centimetres", {primary_with(527, 296)}, record_with(0.0, 0, 0, 0), "", "60.4", "16:9"},
        {"only the second monitor's size is plausible",
         {primary_with(160, 90), second},
         record_with(0.0, 1, 0, 0),
         "0.00",
         "",
         "0:0"},
        {"placeholder size", {primary_with(160, 90)}, record_with(0.0, 1, 0, 0), "0.00", "", "0:0"},
        {"no monitor reported", {}, record_with(0.0, 1, 0, 0), "0.00", "", "0:0"},
        {"already described", {primary_with(527, 296)}, record_with(22.0, 1, 16, 10), "22.0", "", "16:10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake_platform::reset();
        fake_platform::set_monitors(c.monitors);
        // Loads the fake monitors into the current layout; the place passed here is not checked.
        monitors_changed({0, 0});
        const SettingsForm form = fill_settings_form(c.record);
        EXPECT_EQ(form.inch_text, c.inch_text);
        EXPECT_EQ(form.centimetre_text, c.centimetre_text);
        EXPECT_EQ(form.aspect_text, c.aspect_text);
    }
    // Clears the layout so later tests do not find these monitors.
    forget_monitor_layout();
}

}  // namespace
}  // namespace pendolux
