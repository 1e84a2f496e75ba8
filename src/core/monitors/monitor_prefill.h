#pragma once
// What the settings dialog suggests before the user has described the
// monitor: the primary monitor's diagonal from its plausible physical size,
// and the nearest of the dialog's aspect ratios.
#include <optional>
#include <string>

#include "core/monitors/edid.h"

namespace pendolux {

struct MonitorSuggestion {
    std::string inch_text;        // diagonal in inches, one decimal: "23.8"
    std::string centimetre_text;  // diagonal in centimetres, one decimal: "60.5"
    std::string aspect_text;      // "4:3", "16:9" or "16:10"
};

MonitorSuggestion suggest_monitor_settings(const MillimetreSize& size);

// The primary monitor's suggestion of the layout in use; nothing when its size
// is unknown or implausible.
std::optional<MonitorSuggestion> primary_monitor_suggestion();

}  // namespace pendolux
