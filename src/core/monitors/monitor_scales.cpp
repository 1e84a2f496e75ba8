/*
 * Derives each monitor's own centimetres-per-pixel factors from a layout and picks the factors
 * each monitor is measured with. exit_fraction tells how much of a movement stays within one area.
 * monitor_scales runs first. Its result and the user's calibration feed effective_factors, whose
 * output lines up with the layout index by index.
 */
#include "core/monitors/monitor_scales.h"

#include <algorithm>

namespace pendolux {

std::vector<MonitorScale> monitor_scales(const MonitorLayout& layout) {
    std::vector<MonitorScale> scales;
    scales.reserve(layout.size());
    for (const Monitor& monitor : layout) {
        MonitorScale scale{monitor.area, std::nullopt};
        if (!monitor.primary && monitor.physical) {
            // Millimetres divided by ten give centimetres, then per pixel. A monitor 527 mm and
            // 1920 pixels wide gives about 0.02745 cm per pixel.
            scale.own = Factors{monitor.physical->size.width / 10.0 / monitor.area.width,
                                monitor.physical->size.height / 10.0 / monitor.area.height};
        }
        scales.push_back(scale);
    }
    return scales;
}

std::vector<Factors> effective_factors(const std::vector<MonitorScale>& scales, const Factors& user) {
    const bool calibrated = user.x != 0.0 || user.y != 0.0;
    std::vector<Factors> factors;
    factors.reserve(scales.size());
    // A monitor without own factors, the primary always among them, takes the user's factors.
    for (const MonitorScale& scale : scales) factors.push_back(calibrated && scale.own ? *scale.own : user);
    return factors;
}

double exit_fraction(const PixelRect& area, double fx, double fy, double tx, double ty) {
    // The start point is truncated toward zero to a pixel before the containment test.
    if (!area.contains(static_cast<std::int64_t>(fx), static_cast<std::int64_t>(fy))) return 0.0;
    double fraction = 1.0;
    // Per axis: where the way reaches the far edge in its direction (the
    // area's pixels span [x, x + width)).
    const auto limit = [&fraction](double from, double to, double low, double high) {
        // Example: an area at x 0 with width 100, and a way from 90 to 110, gives (100 - 90) / 20
        // = 0.5. The smaller fraction of the two axes wins.
        if (to > from && to >= high) fraction = std::min(fraction, (high - from) / (to - from));
        if (to < from && to < low) fraction = std::min(fraction, (low - from) / (to - from));
    };
    limit(fx, tx, area.x, static_cast<double>(area.x) + area.width);
    limit(fy, ty, area.y, static_cast<double>(area.y) + area.height);
    return std::clamp(fraction, 0.0, 1.0);
}

}  // namespace pendolux
