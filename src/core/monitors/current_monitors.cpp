#include "core/monitors/current_monitors.h"

#include <mutex>

#include "core/config/config_file.h"
#include "core/config/program_state.h"
#include "core/display/face_layout.h"
#include "core/measure/measure.h"
#include "core/monitors/monitor_scales.h"
#include "platform/monitors.h"

namespace pendolux {
namespace {

std::mutex layout_lock;
MonitorLayout layout_in_use;  // under layout_lock

std::vector<PixelRect> take_layout() {
    MonitorLayout layout = make_monitor_layout(platform::monitors());
    use_monitor_scales(monitor_scales(layout));
    std::vector<PixelRect> areas;
    for (const Monitor& monitor : layout) areas.push_back(monitor.area);
    std::lock_guard guard(layout_lock);
    layout_in_use = std::move(layout);
    return areas;
}

std::optional<TilePlace> bring_onto(const std::vector<PixelRect>& areas, TilePlace place) {
    const auto moved = place_on_monitors(areas, place, face_layout::face_size);
    if (!moved) return std::nullopt;
    config().window_x = moved->left;
    config().window_y = moved->top;
    save_config();
    return moved;
}

}  // namespace

void take_monitors_at_start() {
    const auto areas = take_layout();
    bring_onto(areas, {config().window_x, config().window_y});
}

std::optional<TilePlace> monitors_changed(TilePlace meter) { return bring_onto(take_layout(), meter); }

MonitorLayout current_monitor_layout() {
    std::lock_guard guard(layout_lock);
    return layout_in_use;
}

void forget_monitor_layout() {
    {
        std::lock_guard guard(layout_lock);
        layout_in_use.clear();
    }
    use_monitor_scales({});
}

}  // namespace pendolux
