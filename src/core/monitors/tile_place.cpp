/*
 * Decides where a tile goes when none of its draggable inside lies on a monitor. place_on_monitors
 * first asks tile_reachable. If the tile is unreachable, it picks the monitor with the smallest
 * squared gap and clamps the tile's corner into that monitor with pull_inside. Coordinates are
 * widened to 64 bits, so a corner near the 32-bit limits plus the tile size cannot overflow.
 */
#include "core/monitors/tile_place.h"

#include <algorithm>

namespace pendolux {
namespace {

// The square distance between the tile and the area, 0 when they touch or overlap.
double gap(const PixelRect& area, std::int64_t left, std::int64_t top, int tile_size) {
    const auto axis_gap = [](std::int64_t low, std::int64_t high, std::int64_t area_low, std::int64_t area_high) {
        // Both ends are inclusive: a tile ending at pixel 99 beside an area starting at 100 has a
        // gap of 1.
        if (high < area_low) return static_cast<double>(area_low - high);
        if (low > area_high) return static_cast<double>(low - area_high);
        return 0.0;
    };
    const double dx = axis_gap(left, left + tile_size - 1, area.x, std::int64_t{area.x} + area.width - 1);
    const double dy = axis_gap(top, top + tile_size - 1, area.y, std::int64_t{area.y} + area.height - 1);
    return dx * dx + dy * dy;
}

// The tile's corner pulled into the area; a tile larger than the area keeps to its top left.
std::int32_t pull_inside(std::int64_t value, int area_start, int area_size, int tile_size) {
    // Example: for an area at x 0 with width 1920 and a tile of 64, the corner clamps to 0..1856.
    // A tile of 3000 gets last 0, so it sits at the area's start.
    const std::int64_t last = std::int64_t{area_start} + std::max(0, area_size - tile_size);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, area_start, last));
}

}  // namespace

bool tile_reachable(const std::vector<PixelRect>& monitors, TilePlace place, int tile_size) {
    // inner_right is exclusive at left + size - 1, so the right column and bottom row are also
    // left out. A tile at 100 of size 64 has inside x 101..162.
    const std::int64_t inner_left = std::int64_t{place.left} + 1;
    const std::int64_t inner_top = std::int64_t{place.top} + 1;
    const std::int64_t inner_right = std::int64_t{place.left} + tile_size - 1;  // exclusive
    const std::int64_t inner_bottom = std::int64_t{place.top} + tile_size - 1;
    return std::any_of(monitors.begin(), monitors.end(), [&](const PixelRect& area) {
        // Half-open overlap on both axes. Touching an area only at an edge does not count.
        return inner_left < std::int64_t{area.x} + area.width && area.x < inner_right &&
               inner_top < std::int64_t{area.y} + area.height && area.y < inner_bottom;
    });
}

std::optional<TilePlace> place_on_monitors(const std::vector<PixelRect>& monitors, TilePlace place, int tile_size) {
    if (monitors.empty() || tile_reachable(monitors, place, tile_size)) return std::nullopt;
    const PixelRect* nearest = &monitors.front();
    double nearest_gap = gap(*nearest, place.left, place.top, tile_size);
    for (const PixelRect& area : monitors) {
        const double g = gap(area, place.left, place.top, tile_size);
        // The strict less keeps the earlier monitor when gaps are equal.
        if (g < nearest_gap) {
            nearest = &area;
            nearest_gap = g;
        }
    }
    return TilePlace{pull_inside(place.left, nearest->x, nearest->width, tile_size),
                     pull_inside(place.top, nearest->y, nearest->height, tile_size)};
}

}  // namespace pendolux
