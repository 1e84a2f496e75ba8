#pragma once
// The monitor layout in use: read from the platform at start-up and again
// whenever the front end hears that monitors were added, removed or moved.
#include <optional>

#include "core/monitors/monitor_layout.h"
#include "core/monitors/tile_place.h"

namespace pendolux {

// Start-up, once the record is loaded: reads the monitors, measures on them
// from the first step, and brings a tile place that lies on no monitor onto
// the nearest one (stored in window_x/window_y and saved).
void take_monitors_at_start();

// The layout changed: reads the monitors again and measures on them. Returns
// where the meter at `meter` must go, already stored and saved; nothing when
// it stays.
std::optional<TilePlace> monitors_changed(TilePlace meter);

MonitorLayout current_monitor_layout();

// For tests: forgets the layout, as before start-up.
void forget_monitor_layout();

}  // namespace pendolux
