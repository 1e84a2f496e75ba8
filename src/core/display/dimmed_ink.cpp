/*
 * Pulls every pixel that the drawing changed back towards the pixel below it, one colour byte at a
 * time, keeping percent of the difference rounded half away from zero; pixels the drawing left
 * alone are skipped.
 */
#include "core/display/dimmed_ink.h"

namespace pendolux {

void dim_ink(std::uint32_t* drawn, const std::uint32_t* below, std::size_t count, int percent) {
    for (std::size_t i = 0; i < count; ++i) {
        if (drawn[i] == below[i]) continue;
        std::uint32_t mixed = drawn[i] & 0xFF000000u;
        for (int shift = 0; shift <= 16; shift += 8) {
            const int ink = static_cast<int>((drawn[i] >> shift) & 0xFFu);
            const int under = static_cast<int>((below[i] >> shift) & 0xFFu);
            // Rounded to the nearest level; the difference may be negative.
            const int change = (ink - under) * percent;
            // Ink 200 over 100 at 40 gives change 4000, (4050)/100 = 40, level 140; ink 0 over 255
            // gives change -10200, -(10250/100) = -102, level 153.
            const int level = under + (change >= 0 ? (change + 50) / 100 : -((-change + 50) / 100));
            mixed |= static_cast<std::uint32_t>(level) << shift;
        }
        drawn[i] = mixed;
    }
}

}  // namespace pendolux
