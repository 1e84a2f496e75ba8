#pragma once
// The report page's parts, embedded at build time (see CMakeLists.txt): our
// page, style and script, and the chart library with its licences.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/history/report_page.h"

namespace pendolux::assets {
#define PENDOLUX_EMBEDDED(name)       \
    extern const std::uint8_t name[]; \
    extern const std::size_t name##_size;
PENDOLUX_EMBEDDED(report_page_html)
PENDOLUX_EMBEDDED(report_style_css)
PENDOLUX_EMBEDDED(report_script_js)
PENDOLUX_EMBEDDED(chartjs_js)
PENDOLUX_EMBEDDED(chartjs_licence)
PENDOLUX_EMBEDDED(kurkle_color_licence)
#undef PENDOLUX_EMBEDDED
}  // namespace pendolux::assets

namespace pendolux::stats {

inline std::string_view embedded_text(const std::uint8_t* bytes, std::size_t size) {
    return {reinterpret_cast<const char*>(bytes), size};
}

// The licence texts as kept in the page, joined once.
inline const std::string& report_licences() {
    static const std::string text =
        "Chart.js (npm chart.js, embedded below):\n" +
        std::string(embedded_text(assets::chartjs_licence, assets::chartjs_licence_size)) +
        "\n@kurkle/color (npm, bundled inside Chart.js):\n" +
        std::string(embedded_text(assets::kurkle_color_licence, assets::kurkle_color_licence_size));
    return text;
}

inline history::ReportParts report_parts() {
    return {embedded_text(assets::report_page_html, assets::report_page_html_size),
            embedded_text(assets::report_style_css, assets::report_style_css_size),
            embedded_text(assets::chartjs_js, assets::chartjs_js_size), report_licences(),
            embedded_text(assets::report_script_js, assets::report_script_js_size)};
}

}  // namespace pendolux::stats
