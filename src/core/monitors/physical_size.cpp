/*
 * Decides which reported millimetre size of a monitor fits its pixels. choose_physical_size walks
 * the candidates in the order EDID timing, EDID basic, system. It tries each one upright and then
 * with width and height swapped, and returns the first that plausible_size accepts, together with
 * its source. plausible_size rejects missing, non-finite and placeholder sizes, then checks the
 * pixel density on each axis and the aspect ratio.
 */
#include "core/monitors/physical_size.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace pendolux {
namespace {

constexpr double mm_per_inch = 25.4;
constexpr double lowest_ppi = 50.0;
constexpr double highest_ppi = 600.0;
constexpr double aspect_tolerance = 0.05;

// Ratios monitors put in place of their size, in whole or tenfold millimetres.
constexpr std::array<std::pair<int, int>, 9> placeholder_ratios = {
    {{4, 3}, {5, 4}, {3, 2}, {16, 9}, {16, 10}, {15, 9}, {21, 9}, {32, 9}, {64, 27}}};

// The comparison is exact: 160 x 90 and 90 x 160 both match 16:9 tenfold, while 161 x 90 matches
// nothing.
bool is_placeholder(const MillimetreSize& size) {
    const double longer = std::max(size.width, size.height);
    const double shorter = std::min(size.width, size.height);
    for (const auto& [a, b] : placeholder_ratios) {
        for (const double scale : {1.0, 10.0}) {
            if (longer == a * scale && shorter == b * scale) return true;
        }
    }
    return false;
}

bool ppi_plausible(int pixels, double millimetres) {
    // plausible_size rules out zero millimetres before this division. Example: 1920 pixels over
    // 527 mm gives about 92.5 pixels per inch, inside the range.
    const double ppi = pixels / (millimetres / mm_per_inch);
    return ppi >= lowest_ppi && ppi <= highest_ppi;
}

}  // namespace

bool plausible_size(int width_px, int height_px, const MillimetreSize& size) {
    if (width_px <= 0 || height_px <= 0) return false;
    if (!(size.width > 0.0 && size.height > 0.0 && std::isfinite(size.width) && std::isfinite(size.height)))
        return false;
    if (is_placeholder(size)) return false;
    if (!ppi_plausible(width_px, size.width) || !ppi_plausible(height_px, size.height)) return false;
    const double pixel_aspect = static_cast<double>(width_px) / height_px;
    const double mm_aspect = size.width / size.height;
    // Example: 1920 x 1080 pixels on 527 x 296 mm gives 1.7804 against 1.7778, about 0.15 % apart,
    // so the size is accepted.
    return std::fabs(mm_aspect / pixel_aspect - 1.0) <= aspect_tolerance;
}

std::optional<PhysicalSize> choose_physical_size(int width_px, int height_px, const std::optional<EdidSizes>& edid,
                                                 const MillimetreSize& system) {
    const std::array<std::pair<std::optional<MillimetreSize>, SizeSource>, 3> candidates = {{
        {edid ? edid->timing : std::nullopt, SizeSource::edid_timing},
        {edid ? edid->basic : std::nullopt, SizeSource::edid_basic},
        {system, SizeSource::system},
    }};
    for (const auto& [size, source] : candidates) {
        // An absent candidate, such as either EDID size when there are no EDID bytes, is passed
        // over.
        if (!size) continue;
        if (plausible_size(width_px, height_px, *size)) return PhysicalSize{*size, source};
        // The swap is tried only after the upright size fails, so a size that fits both ways is
        // kept as reported.
        const MillimetreSize turned{size->height, size->width};
        if (plausible_size(width_px, height_px, turned)) return PhysicalSize{turned, source};
    }
    return std::nullopt;
}

}  // namespace pendolux
