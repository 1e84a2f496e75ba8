/*
 * Chooses the popup menu's corner by trying the pointer position, then right of, left of, below
 * and above the meter, each clamped or checked to fit the screen.
 */
#include "core/app/menu_place.h"

#include <algorithm>

#include "core/display/face_layout.h"

namespace pendolux {
namespace {

using face_layout::face_size;

bool overlaps_meter(int left, int top, int width, int height, const MeterPlace& meter) {
    // Touching edges count as apart: a menu ending exactly at meter.left does not overlap.
    return left < meter.left + face_size && meter.left < left + width && top < meter.top + face_size &&
           meter.top < top + height;
}

// Kept on the screen as the toolkit would keep it.
int clamp_to(int start, int size, int screen) { return std::max(0, std::min(start, screen - size)); }

}  // namespace

MeterPlace menu_place(int x, int y, int width, int height, const MeterPlace& meter, int screen_width,
                      int screen_height) {
    const MeterPlace at_pointer{clamp_to(x, width, screen_width), clamp_to(y, height, screen_height)};
    if (!overlaps_meter(at_pointer.left, at_pointer.top, width, height, meter)) return at_pointer;
    const int beside_top = clamp_to(y, height, screen_height);
    // Beside the meter the menu keeps the pointer's clamped top; below or above, it keeps the
    // pointer's clamped left.
    if (meter.left + face_size + width <= screen_width) return {meter.left + face_size, beside_top};
    if (meter.left - width >= 0) return {meter.left - width, beside_top};
    const int under_left = clamp_to(x, width, screen_width);
    if (meter.top + face_size + height <= screen_height) return {under_left, meter.top + face_size};
    if (meter.top - height >= 0) return {under_left, meter.top - height};
    return at_pointer;  // a screen too small to keep them apart
}

}  // namespace pendolux
