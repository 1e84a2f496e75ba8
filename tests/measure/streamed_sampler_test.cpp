// The real sampler thread where every pointer position arrives as input:
// program warps a few milliseconds apart are each measured, and the pointer is
// never asked for, at rest or in motion.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/measure/display_size.h"
#include "measure/sampler_fixture.h"
#include "support/eventually.h"

namespace pendolux {
namespace {

using test::SamplerTest;

using test::eventually;

TEST_F(SamplerTest, StreamedPositionsMeasureEveryWarpWithoutAskingForThePointer) {
    set_display_size(1280, 1024);
    compute_jump_limit();
    config().cm_per_px_x = 0.03;
    config().cm_per_px_y = 0.03;
    reset_prev_position();
    fake_platform::defer_input();
    fake_platform::stream_pointer_positions();
    const int queries_before = fake_platform::pointer_queries();
    start_sampler(nullptr);

    // Warps 30 ms apart, there and back: each is a step of its own.
    for (int i = 0; i < 10; ++i) {
        fake_platform::set_pointer(i % 2 == 0 ? 1000 : 0, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    EXPECT_TRUE(eventually([] { return config().distance.load() == 300; }));
    fake_platform::tap_key('A');
    EXPECT_TRUE(eventually([] { return config().keystrokes.load() == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // at rest
    EXPECT_EQ(fake_platform::pointer_queries(), queries_before);
    EXPECT_EQ(config().distance.load(), 300);
}

}  // namespace
}  // namespace pendolux
