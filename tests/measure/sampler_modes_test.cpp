// The real sampler thread in both ways a platform can serve it: waking on
// input with the key state changing at once (as Windows' does), and plain
// polling without any "pressed since" bit. Either way presses a few cycles
// apart count one by one, a held key counts once, and only polling costs
// wake-ups while nothing happens.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "measure/sampler_fixture.h"
#include "support/eventually.h"

namespace pendolux {
namespace {

using namespace std::chrono_literals;
using fake_platform::InputMode;
using test::SamplerTest;

using test::eventually;

// Sets the key and waits at least `at_least`, and until the sampler has
// looked at the key since: a loaded machine may keep the sampler from running
// for longer than a few cycles, which no platform could help.
void set_key_for(int code, bool down, std::chrono::milliseconds at_least) {
    const int queries = fake_platform::key_queries(code);
    fake_platform::set_key_down(code, down);
    std::this_thread::sleep_for(at_least);
    ASSERT_TRUE(eventually([&] { return fake_platform::key_queries(code) > queries; }));
}

void press(int code, std::chrono::milliseconds held) {
    set_key_for(code, true, held);
    set_key_for(code, false, 0ms);
}

int wake_ups_in(std::chrono::milliseconds period) {
    const int before = fake_platform::input_waits();
    std::this_thread::sleep_for(period);
    return fake_platform::input_waits() - before;
}

TEST_F(SamplerTest, CountsAlikeWhetherThePlatformWakesItOrItPolls) {
    start_sampler({});
    for (const InputMode mode : {InputMode::wakes_on_input, InputMode::polls}) {
        const char* name = mode == InputMode::polls ? "polls" : "wakes on input";
        fake_platform::set_input_mode(mode);
        const std::int32_t start = keystrokes();

        // Two presses 20 ms apart, each held for two cycles.
        press('A', 10ms);
        std::this_thread::sleep_for(10ms);
        press('A', 10ms);
        EXPECT_TRUE(eventually([&] { return keystrokes() == start + 2; })) << name;

        press('B', 300ms);  // held through many cycles
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(keystrokes(), start + 3) << name;

        // Twenty presses 20 ms apart.
        for (int i = 0; i < 20; ++i) {
            press('C', 10ms);
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_TRUE(eventually([&] { return keystrokes() == start + 23; })) << name;

        // Idle: waking on input costs a few wake-ups a second, polling one per cycle.
        const int wake_ups = wake_ups_in(1s);
        if (mode == InputMode::wakes_on_input) {
            EXPECT_LE(wake_ups, 15) << name;
        } else {
            EXPECT_GE(wake_ups, 30) << name;
        }
    }
}

}  // namespace
}  // namespace pendolux
