// Counts from the input service applied while the usage log's timer takes
// the tallies: no press is lost or counted twice.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/config/program_state.h"
#include "core/measure/measure.h"
#include "core/measure/service_counts.h"
#include "platform/key_codes.h"

namespace pendolux {
namespace {

// One thread applies service batches while another plays the log timer, taking 'A' and 'Z' between
// them. Every press must land in exactly one take.
TEST(ServiceCounts, TotalsAndTalliesAddUpWhileTheLogTakesThem) {
    config() = ConfigRecord{};
    // Drains tallies left by earlier tests so the final sums start from zero.
    for (int code = 0; code < key_code_count; ++code) take_key_tally(code);
    constexpr int batches = 20000;
    // -1 and key_code_count lie outside the code range and are ignored. 'Y' with 0 adds nothing,
    // as the checks below confirm.
    const std::vector<VirtualKeyTally> minute = {{'A', 2}, {'Z', 1}, {0x10, 1}, {-1, 5}, {key_code_count, 5}, {'Y', 0}};
    std::atomic<bool> done{false};
    std::int64_t taken_a = 0;
    std::int64_t taken_z = 0;
    std::thread log_timer([&] {
        while (!done.load()) {
            taken_a += take_key_tally('A');
            taken_z += take_key_tally('Z');
        }
    });
    for (int i = 0; i < batches; ++i) {
        // Clicks come on even batches only, so they total batches / 2 = 10000.
        EXPECT_TRUE(apply_counted_totals(1, i % 2 == 0 ? 1 : 0));
        apply_counted_tallies(minute);
    }
    done = true;
    log_timer.join();
    // After the join, these takes collect what the timer thread had not yet taken.
    taken_a += take_key_tally('A');
    taken_z += take_key_tally('Z');
    EXPECT_EQ(config().keystrokes.load(), batches);
    EXPECT_EQ(config().clicks.load(), batches / 2);
    EXPECT_EQ(taken_a, 2 * batches);
    EXPECT_EQ(taken_z, batches);
    EXPECT_EQ(take_key_tally(0x10), batches);
    EXPECT_EQ(take_key_tally('Y'), 0);
    // A batch with no keystrokes and no clicks reports false.
    EXPECT_FALSE(apply_counted_totals(0, 0));
}

TEST(ServiceCounts, TotalsStopAtTheLargestCount) {
    config() = ConfigRecord{};
    config().keystrokes = 0x7FFFFFF0;
    // 0x7FFFFFF0 + 0xFFFFFFFF would overflow a 32-bit signed total, so it stops at 0x7FFFFFFF.
    apply_counted_totals(0xFFFFFFFF, 0);
    EXPECT_EQ(config().keystrokes.load(), 0x7FFFFFFF);
}

}  // namespace
}  // namespace pendolux
