#pragma once
// `pendolux-stats report`: one self-contained HTML page. The front end hands
// in the page's parts (embedded at build time); the page carries the chart
// library and its licence itself, so it needs no network when viewed.
#include <ostream>
#include <string>
#include <string_view>

#include "core/history/usage_history.h"

namespace pendolux::history {

struct ReportParts {
    std::string_view page;       // HTML with the markers below
    std::string_view style;      // {{STYLE}}
    std::string_view libraries;  // {{LIBRARIES}}: the chart library, its licence in its banner
    std::string_view licences;   // {{LICENCES}}: the libraries' licence texts, kept in a comment
    std::string_view script;     // {{SCRIPT}}: draws the charts and the heatmap from {{DATA}}
};

// The data the page's script draws, as JSON (safe inside a script element).
std::string report_data_json(std::string_view log_name, const UsageHistory& history);

void write_report(std::ostream& out, const ReportParts& parts, std::string_view log_name, const UsageHistory& history);

}  // namespace pendolux::history
