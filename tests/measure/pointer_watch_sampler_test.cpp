// The real sampler thread where the platform tells of every pointer move, a
// program's included: the idle sampler samples the pointer about once a
// second instead of ten times, and a move by a program is still measured.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/measure/display_size.h"
#include "core/measure/sampler_cycle.h"
#include "measure/sampler_fixture.h"
#include "support/eventually.h"

namespace pendolux {
namespace {

using namespace std::chrono_literals;
using test::eventually;
using test::SamplerTest;

TEST_F(SamplerTest, IdleSamplerRestsWhereEveryPointerMoveWakesIt) {
    set_display_size(1280, 1024);
    compute_jump_limit();
    config().cm_per_px_x = 0.03;
    config().cm_per_px_y = 0.028125;
    reset_prev_position();
    fake_platform::set_pointer_watch({true, true, true});  // as on Windows once its cursor events came
    start_sampler({});

    fake_platform::set_pointer(1000, 0);  // 30 cm by a program
    ASSERT_TRUE(eventually([] { return config().distance.load() == 30; }));
    // There and back again: both legs count.
    fake_platform::set_pointer(0, 0);
    ASSERT_TRUE(eventually([] { return config().distance.load() == 60; }));

    // Idle: a safety sample a second, and the wake-up that finishes the last report.
    std::this_thread::sleep_for(100ms);
    const int waits = fake_platform::input_waits();
    const int queries = fake_platform::pointer_queries();
    std::this_thread::sleep_for(2s);
    EXPECT_LE(fake_platform::input_waits() - waits, 4);
    EXPECT_LE(fake_platform::pointer_queries() - queries, 3);

    // Presses still count, and the pointer is measured once more after them.
    fake_platform::tap_key('A');
    EXPECT_TRUE(eventually([] { return config().keystrokes.load() == 1; }));
    fake_platform::set_pointer(0, 1024);  // 28.8 cm
    EXPECT_TRUE(eventually([] { return config().distance.load() == 89; }));
}

// Where nothing tells of a program's moves (Wine): a pointer that has stayed
// put for a while is sampled about once a second, and when a program moves it
// then it is still measured, and sampled often again.
TEST_F(SamplerTest, RestedPointerIsSampledSeldomAndStillMeasured) {
    set_display_size(1280, 1024);
    compute_jump_limit();
    config().cm_per_px_x = 0.03;
    config().cm_per_px_y = 0.028125;
    reset_prev_position();
    fake_platform::set_pointer_watch({false, true, true});
    start_sampler({});

    std::this_thread::sleep_for(sampler_pacing::rest_before_slow_samples + 500ms);
    int queries = fake_platform::pointer_queries();
    std::this_thread::sleep_for(2s);
    EXPECT_LE(fake_platform::pointer_queries() - queries, 3);

    fake_platform::set_pointer(1000, 0);  // 30 cm by a program
    ASSERT_TRUE(eventually([] { return config().distance.load() == 30; }));
    queries = fake_platform::pointer_queries();
    std::this_thread::sleep_for(1s);
    EXPECT_GE(fake_platform::pointer_queries() - queries, 5);
}

}  // namespace
}  // namespace pendolux
