// The real sampler thread fed as on Wayland: all positions come from the
// compositor in calls of many, and the position the display server reports
// is stale. A call is counted in full without waiting for the next one, and
// the first position after start-up or a recalibration only sets where the
// pointer is: no jump from the stale position is measured.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/measure/display_size.h"
#include "measure/sampler_fixture.h"
#include "support/eventually.h"

namespace pendolux {
namespace {

using test::eventually;
using test::SamplerTest;

// One call's worth: 26 positions 20 px apart along y = 100, 5 ms apart.
std::vector<platform::TimedInput> row_of_positions(std::int64_t from_ms, int from_x, int step_x) {
    std::vector<platform::TimedInput> call;
    for (int i = 0; i < 26; ++i)
        call.push_back({from_ms + 5 * i, platform::TimedInput::Kind::pointer, 0, {from_x + step_x * i, 100}});
    return call;
}

TEST_F(SamplerTest, CompositorPositionsCountFromTheirFirstOneAndWithoutALaterCall) {
    set_display_size(1280, 1024);
    compute_jump_limit();
    config().cm_per_px_x = 0.03;
    config().cm_per_px_y = 0.03;
    fake_platform::set_pointer(640, 512);  // where the display server last saw it
    platform::InputCoverage wayland;
    wayland.wayland = true;
    fake_platform::set_input_coverage(wayland);
    fake_platform::time_input();
    reset_prev_position();
    start_sampler(nullptr);

    // Each row is 500 px = 15 cm; the jump from (640, 512) to a row's start
    // would add 20 cm. Rows 2 and 3 follow a recalibration; row 3's on X11,
    // where the display server's position is the pointer's.
    struct Row {
        bool wayland;
        int from_x, step_x;
        std::int32_t total_after;
    };
    const Row rows[] = {{true, 100, 20, 15}, {true, 600, -20, 30}, {false, 100, 20, 65}};
    std::int64_t time_ms = 1000;
    for (const Row& row : rows) {
        if (&row != rows) {
            platform::InputCoverage now;
            now.wayland = row.wayland;
            fake_platform::set_input_coverage(now);
            reset_prev_position();
        }
        fake_platform::add_timed_input(row_of_positions(time_ms, row.from_x, row.step_x));
        time_ms += 1000;
        EXPECT_TRUE(eventually([&] { return config().distance.load() == row.total_after; }))
            << "row from x = " << row.from_x << ": " << config().distance.load() << " cm";
    }
}

}  // namespace
}  // namespace pendolux
