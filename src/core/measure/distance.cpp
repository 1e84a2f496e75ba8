// Pointer travel in whole centimetres through the screen calibration.
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "core/config/program_state.h"
#include "core/measure/counting_hold.h"
#include "core/measure/display_size.h"
#include "core/measure/measure.h"
#include "core/measure/rounding.h"
#include "core/measure/sampler_cycle.h"
#include "core/monitors/monitor_scales.h"
#include "platform/platform.h"

namespace pendolux {
namespace {

std::atomic<std::int32_t> jump_limit_value{0};

struct CmPosition {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The factors the sampler measures with and the previous position they were
// taken with. Published together under one lock, so a sample can never pair
// new factors with a position in the old scale.
struct Measurement {
    double cm_per_px_x = 0.0;  // the user's calibration: the primary monitor's
    double cm_per_px_y = 0.0;
    // Each monitor's area and the factors it is measured with; empty: the
    // user's factors everywhere, as on one monitor.
    std::vector<PixelRect> areas;
    std::vector<Factors> factors;
    platform::Point prev;  // in pixels, for a step that leaves its monitor
    int prev_area = -1;
    CmPosition prev_cm;  // prev in its monitor's centimetres
    // False after a sample that had no position in centimetres: the next
    // sample only sets the previous position again.
    bool prev_known = true;
    // Changes with every publication; see distance_ticket.
    std::uint64_t ticket = 0;
    // Publications under way: no sample is measured meanwhile.
    int publishing = 0;
};

std::mutex measurement_lock;
Measurement measurement;
std::vector<MonitorScale> monitors_in_use;  // under measurement_lock

// A factor that is not finite (aspect 0:0, display size 0) counts nothing.
double usable_factor(double factor) { return std::isfinite(factor) ? factor : 0.0; }

// A point in whole centimetres, or nothing when a coordinate leaves the int32 range.
std::optional<CmPosition> position_in_cm(double px, double py, const Factors& f) {
    const auto x = round_to_int32(px * f.x);
    const auto y = round_to_int32(py * f.y);
    if (!x || !y) return std::nullopt;
    return CmPosition{*x, *y};
}

Factors user_factors(const Measurement& m) { return {m.cm_per_px_x, m.cm_per_px_y}; }

// The monitor holding the pixel, else the nearest; the previous one is tried first.
int area_at(const Measurement& m, const platform::Point& pixel, int hint) {
    if (hint >= 0 && m.areas[static_cast<std::size_t>(hint)].contains(pixel.x, pixel.y)) return hint;
    return monitor_index_at(m.areas, pixel.x, pixel.y);
}

Factors factors_of(const Measurement& m, int area) {
    return area < 0 ? user_factors(m) : m.factors[static_cast<std::size_t>(area)];
}

// The previous position and its monitor, as at a publication.
void set_previous(Measurement& m, const platform::Point& pixel) {
    m.prev = pixel;
    m.prev_area = area_at(m, pixel, -1);
    const auto cm = position_in_cm(pixel.x, pixel.y, factors_of(m, m.prev_area));
    m.prev_cm = cm.value_or(CmPosition{});
    m.prev_known = cm.has_value();
}

void use_monitors(Measurement& m, const std::vector<MonitorScale>& scales) {
    m.areas.clear();
    for (const MonitorScale& scale : scales) m.areas.push_back(scale.area);
    m.factors = effective_factors(scales, user_factors(m));
}

}  // namespace

void compute_jump_limit() {
    const double w = display_width();
    const double h = display_height();
    jump_limit_value.store(round_to_int32_or(std::sqrt(w * w + h * h), std::numeric_limits<std::int32_t>::max()),
                           std::memory_order_relaxed);
}

std::int32_t jump_limit() { return jump_limit_value.load(std::memory_order_relaxed); }

void calibrate_screen() {
    ConfigRecord& record = config();
    const double entered = record.diagonal_in_inches == 1 ? record.diagonal * 2.54 : record.diagonal;
    // A diagonal with no whole-centimetre value in range gives factors of 0: nothing accrues.
    const double diagonal_cm = round_to_int32_or(entered, 0);
    const double ax = record.aspect_x;
    const double ay = record.aspect_y;
    const double unit = std::sqrt(diagonal_cm * diagonal_cm / (ax * ax + ay * ay));
    // Stored as computed; the sampler sanitises them when they are published.
    record.cm_per_px_x = unit * ax / display_width();
    record.cm_per_px_y = unit * ay / display_height();
}

void reset_prev_position() {
    const ConfigRecord& record = config();
    Measurement next;
    next.cm_per_px_x = usable_factor(record.cm_per_px_x);
    next.cm_per_px_y = usable_factor(record.cm_per_px_y);
    {
        // Samples from now until the publication are dropped, so none can
        // fall between the reading below and the publication; the reading
        // itself waits for the display and is made without the lock.
        std::lock_guard guard(measurement_lock);
        ++measurement.ticket;
        ++measurement.publishing;
    }
    // On Wayland XWayland's answer is stale wherever the pointer is off its
    // windows: the compositor's next position only sets the previous one.
    const bool readable = !platform::input_coverage().wayland;
    const platform::Point pointer = readable ? platform::pointer_position() : platform::Point{};
    std::lock_guard guard(measurement_lock);
    use_monitors(next, monitors_in_use);
    set_previous(next, pointer);
    if (!readable) next.prev_known = false;
    next.ticket = measurement.ticket + 1;
    next.publishing = measurement.publishing - 1;
    measurement = next;
}

namespace {

// The centimetres from a to b on one monitor: both rounded to whole
// centimetres first, then the length of the difference. Nothing when a
// position has no value in centimetres.
std::optional<double> cm_length(double ax, double ay, double bx, double by, const Factors& f) {
    const auto a = position_in_cm(ax, ay, f);
    const auto b = position_in_cm(bx, by, f);
    if (!a || !b) return std::nullopt;
    // Differences in doubles: positions near the int32 limits cannot overflow.
    const double dx = static_cast<double>(b->x) - a->x;
    const double dy = static_cast<double>(b->y) - a->y;
    return std::sqrt(dx * dx + dy * dy);
}

// The rounded step from the previous position to `pixel`, which becomes the
// previous position; 0 when either has no position in centimetres. A step
// that ends on another monitor is split where it leaves the one it started
// on: each part counts in its own monitor's centimetres. Under measurement_lock.
double advance_to(const platform::Point& pixel) {
    Measurement& m = measurement;
    const int area = area_at(m, pixel, m.prev_area);
    const Factors here = factors_of(m, area);
    const auto cm = position_in_cm(pixel.x, pixel.y, here);
    if (!cm) {
        m.prev_known = false;
        return 0.0;
    }
    const bool measurable = m.prev_known;
    const platform::Point from = std::exchange(m.prev, pixel);
    const int from_area = std::exchange(m.prev_area, area);
    const CmPosition from_cm = std::exchange(m.prev_cm, *cm);
    m.prev_known = true;
    if (!measurable) return 0.0;

    const Factors there = factors_of(m, from_area);
    if (area == from_area || (here.x == there.x && here.y == there.y)) {
        // Differences in doubles: positions near the int32 limits cannot overflow.
        const double dx = static_cast<double>(cm->x) - from_cm.x;
        const double dy = static_cast<double>(cm->y) - from_cm.y;
        return round_half_even(std::sqrt(dx * dx + dy * dy));
    }
    const double t = exit_fraction(m.areas[static_cast<std::size_t>(from_area)], from.x, from.y, pixel.x, pixel.y);
    const double bx = from.x + t * (pixel.x - from.x);
    const double by = from.y + t * (pixel.y - from.y);
    const auto first = cm_length(from.x, from.y, bx, by, there);
    const auto rest = cm_length(bx, by, pixel.x, pixel.y, here);
    return first && rest ? round_half_even(*first + *rest) : 0.0;
}

std::int32_t add_step(double step) {
    // A step longer than the jump limit, or made while counting is held, is
    // dropped, but the position is kept, so it is not measured by the next sample.
    if (step > jump_limit() || counting_held()) return 0;
    const auto added = static_cast<std::int32_t>(step);  // 0 <= step <= jump_limit
    if (added != 0) config().distance.add_saturating(added);
    return added;
}

}  // namespace

void distance_step() {
    // The ticket before the reading: a publication in between drops the sample.
    const std::uint64_t ticket = distance_ticket();
    distance_step_from(platform::pointer_position(), ticket);
}

std::uint64_t distance_ticket() {
    std::lock_guard guard(measurement_lock);
    return measurement.ticket;
}

std::int32_t distance_step_from(const platform::Point& pixel, std::uint64_t ticket) {
    double step = 0.0;
    {
        std::lock_guard guard(measurement_lock);
        if (ticket != measurement.ticket || measurement.publishing != 0) return 0;
        step = advance_to(pixel);
    }
    return add_step(step);
}

}  // namespace pendolux

namespace pendolux {

void use_monitor_scales(std::vector<MonitorScale> scales) {
    std::lock_guard guard(measurement_lock);
    monitors_in_use = std::move(scales);
    use_monitors(measurement, monitors_in_use);
    // The previous position stays; only its monitor and centimetres are looked up again.
    const bool known = measurement.prev_known;
    set_previous(measurement, measurement.prev);
    measurement.prev_known = known && measurement.prev_known;
}

}  // namespace pendolux
