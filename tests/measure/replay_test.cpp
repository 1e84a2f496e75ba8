// Input replayed in 5 ms steps by its timestamps must count exactly what a
// plain poll every 5 ms of the same input counts, however it is batched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>

#include "core/measure/display_size.h"
#include "measure/recorded_input.h"
#include "measure/sampler_fixture.h"

namespace pendolux {
namespace {

using namespace test;

class ReplayTest : public test::SamplerTest, public ::testing::WithParamInterface<StreamCase> {
protected:
    void start(const Stream& stream) {
        SetUp();
        set_display_size(1680, 1050);
        compute_jump_limit();
        config().cm_per_px_x = GetParam().cm_per_px;
        config().cm_per_px_y = GetParam().cm_per_px;
        fake_platform::set_pointer(stream.start.x, stream.start.y);
        reset_prev_position();
    }
    Totals poll_every_5ms(const Stream& stream) {
        start(stream);
        test::poll_every_5ms(stream);
        return take_totals();
    }

    // The batched path: input handed over in batches of random size, with the
    // time sometimes known to have moved on in between.
    Totals replay_in_batches(const Stream& stream, std::uint32_t seed) {
        start(stream);
        std::mt19937 random(seed);
        InputReplay replay(0, stream.start);
        const std::span<const TimedInput> all(stream.inputs);
        for (std::size_t from = 0; from < all.size();) {
            const std::size_t size = std::min<std::size_t>(all.size() - from, random() % 40 + 1);
            replay.take(all.subspan(from, size));
            from += size;
            if (from < all.size() && random() % 2 == 0) replay.advance_to(all[from].time_ms - 1);
        }
        replay.advance_to(stream.inputs.back().time_ms + 10);
        return take_totals();
    }
};

TEST_P(ReplayTest, CountsWhatAPollEvery5msCounts) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        const Stream stream = record(GetParam(), seed);
        ASSERT_FALSE(stream.inputs.empty());
        const Totals reference = poll_every_5ms(stream);
        if (GetParam().typists > 0) {
            EXPECT_GT(reference.keystrokes + reference.clicks, 0);
        }
        if (GetParam().pointer_every > 0 && GetParam().cm_per_px < 1) {
            EXPECT_GT(reference.distance, 0);
        }
        EXPECT_EQ(replay_in_batches(stream, seed), reference) << "seed " << seed;
        EXPECT_EQ(replay_in_batches(stream, seed + 100), reference) << "seed " << seed << ", other batches";
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, ReplayTest, ::testing::ValuesIn(stream_cases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace pendolux
