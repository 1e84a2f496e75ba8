// While counting is held nothing accrues, and lifting the hold counts nothing
// that happened during it: no release of a key pressed then, no travel made then.
#include <gtest/gtest.h>

#include "core/measure/counting_hold.h"
#include "core/measure/display_size.h"
#include "core/measure/sampler_cycle.h"
#include "core/measure/service_counts.h"
#include "measure/sampler_fixture.h"

namespace pendolux {
namespace {

class CountingHoldTest : public test::SamplerTest {
protected:
    void SetUp() override {
        SamplerTest::SetUp();
        hold_counting(false);
        set_counting_paused(false);
        set_display_size(1000, 1000);
        compute_jump_limit();
        config().cm_per_px_x = 0.1;
        config().cm_per_px_y = 0.1;
        fake_platform::set_pointer(0, 0);
        reset_prev_position();
    }
    void TearDown() override {
        hold_counting(false);
        set_counting_paused(false);
    }
    static void move_to(int x) {
        fake_platform::set_pointer(x, 0);
        distance_step();
    }
};

TEST_F(CountingHoldTest, NothingDuringTheHoldIsCountedThenOrAfter) {
    hold_counting(true);
    count_code_reading('A', true);  // pressed while held, still down after
    count_code_reading(1, true);    // a click
    count_code_reading(1, false);
    move_to(500);
    EXPECT_EQ(keystrokes(), 0);
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(key_tally('A'), 0);
    EXPECT_EQ(config().distance.load(), 0);

    hold_counting(false);
    count_code_reading('A', true);  // the same press, still held
    count_code_reading('A', false);
    move_to(600);  // measured from where the pointer was during the hold
    EXPECT_EQ(keystrokes(), 0);
    EXPECT_EQ(config().distance.load(), 10);

    count_code_reading('A', true);
    EXPECT_EQ(keystrokes(), 1);
    EXPECT_EQ(key_tally('A'), 1);
}

TEST_F(CountingHoldTest, TheInputServicesCountsAreDroppedFromTheMomentOfThePause) {
    const VirtualKeyTally tally{'B', 3};
    set_counting_paused(true);  // the sampler has not woken since
    EXPECT_FALSE(apply_counted_totals(3, 1));
    apply_counted_tallies({&tally, 1});
    set_counting_paused(false);
    EXPECT_TRUE(apply_counted_totals(2, 0));
    EXPECT_EQ(keystrokes(), 2);
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(key_tally('B'), 0);
}

TEST_F(CountingHoldTest, ALockSinceTheLastLookHoldsEvenWhenItHasEnded) {
    EXPECT_FALSE(counting_hold_wanted());
    fake_platform::set_session_locked(true);
    fake_platform::set_session_locked(false);
    EXPECT_TRUE(counting_hold_wanted());  // the unlock keys arrived meanwhile
    EXPECT_FALSE(counting_hold_wanted());
    set_counting_paused(true);
    EXPECT_TRUE(counting_hold_wanted());
}

}  // namespace
}  // namespace pendolux
