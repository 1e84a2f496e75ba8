// The sampler's distance step with monitors: the same pointer path measured
// with no layout (one monitor, as before monitors were known), with one, and
// with three monitors of different sizes that the path keeps crossing.
// bench/monitor_step_before_after.sh runs it beside the step of before.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/config/program_state.h"
#include "core/measure/display_size.h"
#include "core/measure/measure.h"
#include "core/measure/sampler_cycle.h"
#include "core/monitors/monitor_layout.h"
#include "core/monitors/monitor_scales.h"
#include "platform/fake/fake_platform.h"

namespace {

using namespace pendolux;

platform::MonitorInfo monitor(int x, int width, int height, double width_mm, double height_mm, bool primary) {
    platform::MonitorInfo info;
    info.x = x;
    info.width = width;
    info.height = height;
    info.width_mm = width_mm;
    info.height_mm = height_mm;
    info.primary = primary;
    return info;
}

void prepare(const std::vector<platform::MonitorInfo>& monitors) {
    fake_platform::reset();
    set_display_size(1920, 1080);
    compute_jump_limit();
    config().cm_per_px_x = 0.0274;
    config().cm_per_px_y = 0.0274;
    use_monitor_scales(monitor_scales(make_monitor_layout(monitors)));
    reset_prev_position();
}

// Back and forth over 5760 pixels in steps of 37: crosses both borders of the
// three-monitor layout about once every 52 steps.
template <class Step>
void walk(benchmark::State& state, Step step) {
    int x = 0, dx = 37;
    for (auto _ : state) {
        x += dx;
        if (x < 0 || x >= 5760) {
            dx = -dx;
            x += 2 * dx;
        }
        benchmark::DoNotOptimize(step(platform::Point{x, 500 + x % 300}));
    }
}

void step_without_layout(benchmark::State& state) {
    prepare({});
    const std::uint64_t ticket = distance_ticket();
    walk(state, [ticket](const platform::Point& p) { return distance_step_from(p, ticket); });
}

void step_one_monitor(benchmark::State& state) {
    prepare({monitor(0, 1920, 1080, 527, 296, true)});
    const std::uint64_t ticket = distance_ticket();
    walk(state, [ticket](const platform::Point& p) { return distance_step_from(p, ticket); });
}

void step_three_monitors(benchmark::State& state) {
    prepare({monitor(0, 1920, 1080, 527, 296, true), monitor(1920, 1920, 1080, 344, 194, false),
             monitor(3840, 1920, 1200, 518, 324, false)});
    const std::uint64_t ticket = distance_ticket();
    walk(state, [ticket](const platform::Point& p) { return distance_step_from(p, ticket); });
}

BENCHMARK(step_without_layout)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(step_one_monitor)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(step_three_monitors)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
