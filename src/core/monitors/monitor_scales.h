#pragma once
// Centimetres per pixel on each monitor. The primary monitor is measured with
// the user's calibration exactly; every other one with its own physical size
// when it reported a plausible one, else with the primary's factors.
#include <optional>
#include <vector>

#include "core/monitors/monitor_layout.h"

namespace pendolux {

struct Factors {
    double x = 0.0;  // cm per pixel
    double y = 0.0;
};

struct MonitorScale {
    PixelRect area;
    std::optional<Factors> own;  // never for the primary
};
std::vector<MonitorScale> monitor_scales(const MonitorLayout& layout);

// The factors each monitor is measured with under the user's calibration. An
// uncalibrated program (both factors 0) counts nothing on any monitor, as on one.
std::vector<Factors> effective_factors(const std::vector<MonitorScale>& scales, const Factors& user);

// How far along the way from (fx, fy) to (tx, ty) it leaves the area, 0 to 1
// (1 when it stays inside; 0 when it starts outside).
double exit_fraction(const PixelRect& area, double fx, double fy, double tx, double ty);

}  // namespace pendolux
