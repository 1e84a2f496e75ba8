#pragma once
// A tile the user cannot reach is brought back: a place on no monitor (a
// second screen unplugged, another layout, a damaged record) moves the tile
// fully onto the nearest monitor. A place on a monitor is never moved.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/monitors/monitor_layout.h"

namespace pendolux {

struct TilePlace {
    std::int32_t left = 0;
    std::int32_t top = 0;
};

// On a monitor: some pixel of the tile's inside, where a drag can start
// (the tile's left column and top row do not count), lies on one.
bool tile_reachable(const std::vector<PixelRect>& monitors, TilePlace place, int tile_size);

// Where the tile must go; nothing when it stays (reachable, or no monitor known).
std::optional<TilePlace> place_on_monitors(const std::vector<PixelRect>& monitors, TilePlace place, int tile_size);

}  // namespace pendolux
