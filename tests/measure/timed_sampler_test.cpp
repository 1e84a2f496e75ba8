// The real sampler thread where all input arrives timed: program warps a few
// milliseconds apart are each measured, quick presses a batch holds together
// count one by one, the pointer is never asked for, and nothing wakes the
// sampler while nothing happens.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/measure/display_size.h"
#include "measure/sampler_fixture.h"
#include "support/eventually.h"

namespace pendolux {
namespace {

using namespace std::chrono_literals;
using test::SamplerTest;

using test::eventually;

int wake_ups_in(std::chrono::milliseconds period) {
    const int before = fake_platform::input_waits();
    std::this_thread::sleep_for(period);
    return fake_platform::input_waits() - before;
}

TEST_F(SamplerTest, TimedInputIsCountedInBatchesWithoutAskingForThePointer) {
    set_display_size(1280, 1024);
    compute_jump_limit();
    config().cm_per_px_x = 0.03;
    config().cm_per_px_y = 0.03;
    reset_prev_position();
    fake_platform::defer_input();
    fake_platform::time_input();
    const int queries_before = fake_platform::pointer_queries();
    start_sampler(nullptr);

    // Warps 30 ms apart, there and back: each is a step of its own.
    for (int i = 0; i < 10; ++i) {
        fake_platform::set_pointer(i % 2 == 0 ? 1000 : 0, 0);
        std::this_thread::sleep_for(30ms);
    }
    EXPECT_TRUE(eventually([] { return config().distance.load() == 300; }));

    // Taps 12 ms apart fall into polls of their own, however the batches fall.
    for (int i = 0; i < 5; ++i) {
        fake_platform::tap_key('A');
        std::this_thread::sleep_for(12ms);
    }
    EXPECT_TRUE(eventually([] { return config().keystrokes.load() == 5; }));

    // Quitting right after a key: the last save finds it counted, though the
    // sampler would otherwise still hold it back for its batch.
    fake_platform::tap_key('Q');
    std::this_thread::sleep_for(2ms);
    fake_platform::tap_key('W');
    finish_counting(5s);
    EXPECT_EQ(config().keystrokes.load(), 7);

    // A stream of motion wakes the sampler about once per batch, not per event.
    const int waits_before = fake_platform::input_waits();
    for (int i = 0; i < 200; ++i) {
        fake_platform::move_pointer(100 + i % 2, 100);
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_LT(fake_platform::input_waits() - waits_before, 100);

    // At rest nothing wakes it, and the pointer was never asked for.
    EXPECT_TRUE(eventually([] { return fake_platform::timed_inputs_waiting() == 0; }));
    std::this_thread::sleep_for(100ms);  // what was left pending is finished
    EXPECT_EQ(wake_ups_in(300ms), 0);
    EXPECT_EQ(fake_platform::pointer_queries(), queries_before);
    EXPECT_EQ(config().keystrokes.load(), 7);
}

}  // namespace
}  // namespace pendolux
