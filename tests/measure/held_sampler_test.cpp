// The real sampler thread with timed input: keys typed behind a lock, and the
// keys that unlocked it, are never counted; those after the unlock are.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/measure/counting_hold.h"
#include "measure/sampler_fixture.h"
#include "support/eventually.h"

namespace pendolux {
namespace {

using namespace std::chrono_literals;
using test::eventually;
using test::SamplerTest;

TEST_F(SamplerTest, KeysBehindTheLockAndThoseThatEndItAreNotCounted) {
    fake_platform::time_input();
    start_sampler(nullptr);
    fake_platform::tap_key('A');
    ASSERT_TRUE(eventually([] { return config().keystrokes.load() == 1; }));

    fake_platform::set_session_locked(true);
    for (int i = 0; i < 3; ++i) {
        fake_platform::tap_key('P');
        std::this_thread::sleep_for(12ms);
    }
    ASSERT_TRUE(eventually([] { return counting_held(); }));
    // Unlocked before the sampler took the last key: that key is not counted either.
    fake_platform::tap_key(0x0D);
    fake_platform::set_session_locked(false);
    ASSERT_TRUE(eventually([] { return !counting_held(); }));

    fake_platform::tap_key('B');
    ASSERT_TRUE(eventually([] { return config().keystrokes.load() == 2; }));
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(config().keystrokes.load(), 2);
    EXPECT_EQ(key_tally('P'), 0);
    EXPECT_EQ(key_tally(0x0D), 0);
    EXPECT_EQ(key_tally('B'), 1);
}

}  // namespace
}  // namespace pendolux
