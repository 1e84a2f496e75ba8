#pragma once
// Which physical size of a monitor to believe. Monitors and drivers report
// sizes that are wrong in known ways: nothing, the aspect ratio in place of
// the size (16 x 9 mm, 160 x 90 mm), centimetres as millimetres, a panel
// turned by 90 degrees. A size is used only when it fits the monitor's pixels.
#include <optional>

#include "core/monitors/edid.h"

namespace pendolux {

// Where a monitor's size came from, best first.
enum class SizeSource { edid_timing, edid_basic, system, none };

// Non-zero, not an aspect-ratio placeholder, 50-600 pixels per inch on both
// axes, and the millimetres' aspect within 5 % of the pixels' aspect.
bool plausible_size(int width_px, int height_px, const MillimetreSize& size);

struct PhysicalSize {
    MillimetreSize size;  // along the pixel axes (a turned monitor's sizes swapped)
    SizeSource source = SizeSource::none;
};

// The first plausible one of the EDID's timing size, its centimetre size and
// the system's size, each also tried turned by 90 degrees (EDID and RandR
// state the panel's size, not the rotated screen's). Nothing when none fits.
std::optional<PhysicalSize> choose_physical_size(int width_px, int height_px, const std::optional<EdidSizes>& edid,
                                                 const MillimetreSize& system);

}  // namespace pendolux
