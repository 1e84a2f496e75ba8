#include "core/monitors/monitor_prefill.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/measure/rounding.h"
#include "core/monitors/current_monitors.h"
#include "core/settings/settings_texts.h"
#include "core/settings/text_reading.h"

namespace pendolux {
namespace {

// One decimal, in the dialog's own diagonal text.
std::string one_decimal_text(double value) { return diagonal_text(round_half_even(value * 10.0) / 10.0); }

// The offered ratio nearest on a logarithmic scale, so 4:3 and 16:10 are as
// far from a ratio halfway between as it is from them.
std::string nearest_offered_aspect(double ratio) {
    constexpr std::pair<double, double> offered[] = {{4, 3}, {16, 9}, {16, 10}};
    std::size_t best = 0;
    double best_distance = 0.0;
    for (std::size_t i = 0; i < std::size(offered); ++i) {
        const double distance = std::fabs(std::log(ratio / (offered[i].first / offered[i].second)));
        if (i == 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return std::string(settings_text::aspect_presets[best]);
}

}  // namespace

MonitorSuggestion suggest_monitor_settings(const MillimetreSize& size) {
    const double diagonal_mm = std::hypot(size.width, size.height);
    const double longer = std::max(size.width, size.height);
    const double shorter = std::min(size.width, size.height);
    return {one_decimal_text(diagonal_mm / 25.4), one_decimal_text(diagonal_mm / 10.0),
            nearest_offered_aspect(longer / shorter)};
}

std::optional<MonitorSuggestion> primary_monitor_suggestion() {
    const MonitorLayout layout = current_monitor_layout();
    const Monitor* primary = primary_monitor(layout);
    if (primary == nullptr || !primary->physical) return std::nullopt;
    return suggest_monitor_settings(primary->physical->size);
}

}  // namespace pendolux
