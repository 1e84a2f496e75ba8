#pragma once
// The desktop's monitors as the core uses them: where each lies in screen
// pixels, which one is primary, and the physical size believed for it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/monitors/physical_size.h"
#include "platform/monitors.h"

namespace pendolux {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool contains(std::int64_t px, std::int64_t py) const {
        return px >= x && py >= y && px < std::int64_t{x} + width && py < std::int64_t{y} + height;
    }
};

struct Monitor {
    std::string name;
    PixelRect area;
    bool primary = false;
    std::optional<PhysicalSize> physical;  // nothing: no plausible size reported
};

// Exactly one monitor is primary when there is any: the one the system calls
// primary, else the one at the origin, else the first. Monitors without
// pixels are left out.
using MonitorLayout = std::vector<Monitor>;
MonitorLayout make_monitor_layout(const std::vector<platform::MonitorInfo>& reported);

const Monitor* primary_monitor(const MonitorLayout& layout);

// The squared distance in pixels from a point to the nearest pixel of the area (0 inside).
double squared_distance(const PixelRect& area, double px, double py);
// The index of the monitor holding the point, else of the nearest one; -1 when there is none.
int monitor_index_at(const std::vector<PixelRect>& areas, double px, double py);

}  // namespace pendolux
