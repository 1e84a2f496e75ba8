/*
 * Turns the platform's reported monitors into the core's layout, and finds the monitor under or
 * nearest a point. make_monitor_layout drops monitors without pixels. It settles each monitor's
 * believed physical size from its EDID bytes and the system's millimetres, then leaves exactly one
 * monitor primary. primary_monitor reads that flag back. monitor_index_at needs only plain pixel
 * areas, measured through squared_distance.
 */
#include "core/monitors/monitor_layout.h"

#include <algorithm>
#include <span>

#include "core/monitors/edid.h"

namespace pendolux {

MonitorLayout make_monitor_layout(const std::vector<platform::MonitorInfo>& reported) {
    MonitorLayout layout;
    for (const platform::MonitorInfo& info : reported) {
        if (info.width <= 0 || info.height <= 0) continue;
        Monitor monitor;
        monitor.name = info.name;
        monitor.area = {info.x, info.y, info.width, info.height};
        monitor.primary = info.primary;
        monitor.physical = choose_physical_size(info.width, info.height, parse_edid(info.edid),
                                                MillimetreSize{info.width_mm, info.height_mm});
        layout.push_back(std::move(monitor));
    }
    if (layout.empty()) return layout;
    // Only the first monitor the system flags primary keeps the flag. With none flagged, the
    // choice falls to the first one whose top left is the origin, else the first monitor kept.
    auto first_primary = std::find_if(layout.begin(), layout.end(), [](const Monitor& m) { return m.primary; });
    if (first_primary == layout.end()) {
        first_primary =
            std::find_if(layout.begin(), layout.end(), [](const Monitor& m) { return m.area.x == 0 && m.area.y == 0; });
        if (first_primary == layout.end()) first_primary = layout.begin();
    }
    // Clears every other flag, so a layout in which the system flagged two monitors primary still
    // ends up with one.
    for (auto it = layout.begin(); it != layout.end(); ++it) it->primary = it == first_primary;
    return layout;
}

const Monitor* primary_monitor(const MonitorLayout& layout) {
    for (const Monitor& monitor : layout) {
        if (monitor.primary) return &monitor;
    }
    return nullptr;
}

double squared_distance(const PixelRect& area, double px, double py) {
    // right and bottom are the last pixels, inclusive. An area at x 0 with width 1920 has right
    // 1919, so a point at 1919.5 lies 0.5 outside it.
    const double right = static_cast<double>(area.x) + area.width - 1;
    const double bottom = static_cast<double>(area.y) + area.height - 1;
    const double dx = px < area.x ? area.x - px : px > right ? px - right : 0.0;
    const double dy = py < area.y ? area.y - py : py > bottom ? py - bottom : 0.0;
    return dx * dx + dy * dy;
}

int monitor_index_at(const std::vector<PixelRect>& areas, double px, double py) {
    int nearest = -1;
    double nearest_distance = 0.0;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const double distance = squared_distance(areas[i], px, py);
        // A containing area returns at once. Among outside areas at equal distance, the strict
        // less keeps the earlier index.
        if (distance == 0.0) return static_cast<int>(i);
        if (nearest < 0 || distance < nearest_distance) {
            nearest = static_cast<int>(i);
            nearest_distance = distance;
        }
    }
    return nearest;
}

}  // namespace pendolux
