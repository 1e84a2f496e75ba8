#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/program_state.h"
#include "core/measure/display_size.h"
#include "core/measure/measure.h"
#include "core/monitors/monitor_layout.h"
#include "core/monitors/monitor_scales.h"
#include "monitors/edid_block.h"
#include "platform/fake/fake_platform.h"

namespace pendolux {
namespace {

using platform::MonitorInfo;

struct Step {
    int x, y;
};

struct Case {
    std::string name;
    std::vector<MonitorInfo> monitors;
    double user_factor;         // cm per pixel of the user's calibration (the primary's)
    std::vector<Step> path;     // the first point is where measuring starts
    std::vector<int> expected;  // centimetres added by each following step
};

MonitorInfo monitor(int x, int y, int width, int height, double width_mm, double height_mm, bool primary = false) {
    MonitorInfo info;
    info.x = x;
    info.y = y;
    info.width = width;
    info.height = height;
    info.width_mm = width_mm;
    info.height_mm = height_mm;
    info.primary = primary;
    return info;
}

MonitorInfo with_edid(MonitorInfo info, const test::EdidBlock& block) {
    info.edid = block.bytes();
    return info;
}

// Primary 1920 x 1080 at the origin, measured at 0.025 cm per pixel by the
// user's calibration; beside it a monitor of 0.05 cm per pixel (960 x 540 mm).
const MonitorInfo primary = monitor(0, 0, 1920, 1080, 527, 296, true);
const MonitorInfo coarse_right = monitor(1920, 0, 1920, 1080, 960, 540);

class MonitorDistanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake_platform::reset();
        config() = ConfigRecord{};
        set_display_size(1920, 1080);
        compute_jump_limit();
    }
    void TearDown() override { use_monitor_scales({}); }
    static std::vector<int> walk(const Case& c) {
        use_monitor_scales(monitor_scales(make_monitor_layout(c.monitors)));
        config().cm_per_px_x = c.user_factor;
        config().cm_per_px_y = c.user_factor;
        fake_platform::set_pointer(c.path.front().x, c.path.front().y);
        reset_prev_position();
        std::vector<int> added;
        for (std::size_t i = 1; i < c.path.size(); ++i) {
            fake_platform::set_pointer(c.path[i].x, c.path[i].y);
            const std::int32_t before = config().distance.load();
            distance_step();
            added.push_back(config().distance.load() - before);
        }
        return added;
    }
};

TEST_F(MonitorDistanceTest, EachMonitorCountsInItsOwnCentimetres) {
    const Case cases[] = {
        // One monitor: the user's calibration, whatever size the monitor states.
        {"one monitor", {primary}, 0.025, {{1000, 500}, {1900, 500}, {1000, 500}}, {23, 23}},
        // Side by side: 200 px right of the border count 10 cm, 200 px left of it 5 cm.
        {"side by side",
         {primary, coarse_right},
         0.025,
         {{1720, 500}, {1920, 500}, {2120, 500}, {1920, 500}, {1720, 500}},
         {5, 10, 10, 5}},
        // A step across the border in one sample is split where it leaves
        // the start monitor: 120 px at 0.025 (3 cm), 80 px at 0.05 (4 cm);
        // back: 180 px at 0.05 (9 cm), 120 px at 0.025 (3 cm).
        {"crossing in one step",
         {primary, coarse_right},
         0.025,
         {{1800, 500}, {2000, 500}, {2100, 500}, {1800, 500}},
         {7, 5, 12}},
        // Stacked: 1280 x 1024 below, 338 x 270 mm (0.0264 cm per pixel).
        {"stacked",
         {primary, monitor(0, 1080, 1280, 1024, 338, 270)},
         0.025,
         {{500, 1000}, {500, 1200}, {500, 2000}},
         {6, 21}},
        // The primary is the one the system names, not the one at the origin.
        {"primary on the right",
         {monitor(0, 0, 1920, 1080, 960, 540), monitor(1920, 0, 1920, 1080, 527, 296, true)},
         0.025,
         {{100, 500}, {300, 500}, {2000, 500}, {2200, 500}},
         {10, 83, 5}},
        // Different DPI left of the origin: a laptop panel (EDID 344 x 194 mm
        // at 1920 x 1080) at x -1920..-1, 360 px lower than the primary.
        {"negative origin, different DPI",
         {with_edid(monitor(-1920, 360, 1920, 1080, 0, 0), test::EdidBlock{34, 19, 344, 194}),
          monitor(0, 0, 2560, 1440, 597, 336, true)},
         0.02,
         {{-1900, 400}, {-100, 400}, {100, 700}, {-100, 700}},
         {32, 7, 4}},
        // A monitor stating 16 x 9 mm (and 160 x 90 mm) is measured like the primary.
        {"16 x 9 mm placeholder",
         {primary, with_edid(monitor(1920, 0, 1920, 1080, 160, 90), test::EdidBlock{16, 9, 16, 9})},
         0.025,
         {{1800, 500}, {2000, 500}, {3800, 500}},
         {5, 45}},
        // Not calibrated yet: nothing accrues on any monitor.
        {"uncalibrated", {primary, coarse_right}, 0.0, {{100, 500}, {3000, 500}, {3800, 900}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(walk(c), c.expected);
    }
}

TEST_F(MonitorDistanceTest, ALayoutChangeKeepsThePreviousPosition) {
    config().cm_per_px_x = 0.025;
    config().cm_per_px_y = 0.025;
    fake_platform::set_pointer(2000, 500);
    reset_prev_position();
    // The second monitor appears: the pointer was already on it.
    use_monitor_scales(monitor_scales(make_monitor_layout({primary, coarse_right})));
    fake_platform::set_pointer(2100, 500);
    distance_step();
    EXPECT_EQ(config().distance.load(), 5);
}

}  // namespace
}  // namespace pendolux
