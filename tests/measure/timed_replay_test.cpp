// Recorded input handed to the real sampler thread as timed input, in pieces
// of any size: it counts exactly what a plain poll every 5 ms counts.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

#include "core/measure/display_size.h"
#include "measure/recorded_input.h"
#include "measure/sampler_fixture.h"
#include "support/eventually.h"

namespace pendolux {
namespace {

using namespace test;

struct Recording {
    StreamCase kind;
    std::uint32_t seed;
    Stream stream;
    Totals reference;
};

void scale_and_start(double cm_per_px, platform::Point start) {
    config().cm_per_px_x = cm_per_px;
    config().cm_per_px_y = cm_per_px;
    fake_platform::set_pointer(start.x, start.y);
    reset_prev_position();
}

Totals difference(const Totals& after, const Totals& before) {
    Totals d{after.keystrokes - before.keystrokes, after.clicks - before.clicks, after.distance - before.distance,
             after.tallies};
    return d;
}

// The points where a stream may be cut: the next input falls after the poll
// that sees the input before it and the one after (which reads a quick tap
// up), so the sampler may finish both in the pause, as it does when no input
// comes for a batch period.
std::vector<std::size_t> pieces(const Stream& stream, std::mt19937& random) {
    std::vector<std::size_t> cuts;
    for (std::size_t i = 1; i < stream.inputs.size(); ++i) {
        const std::int64_t seen_at = (stream.inputs[i - 1].time_ms + 4) / 5 * 5;
        if (stream.inputs[i].time_ms > seen_at + 5 && random() % 8 == 0) cuts.push_back(i);
    }
    cuts.push_back(stream.inputs.size());
    return cuts;
}

TEST_F(SamplerTest, RecordedStreamsCountWhatAPollEvery5msCounts) {
    set_display_size(1680, 1050);
    compute_jump_limit();
    std::vector<Recording> recordings;
    for (const StreamCase& kind : {stream_cases[1], stream_cases[2], stream_cases[5], stream_cases[6]}) {
        for (std::uint32_t seed = 1; seed <= 2; ++seed) {
            Recording r{kind, seed, record(kind, seed), {}};
            scale_and_start(kind.cm_per_px, r.stream.start);
            poll_every_5ms(r.stream);
            r.reference = take_totals();
            config() = ConfigRecord{};
            recordings.push_back(r);
        }
    }
    clear_key_down();
    fake_platform::reset();  // nothing pressed before the sampler starts
    set_display_size(1680, 1050);
    fake_platform::time_input();
    start_sampler(nullptr);
    // The sampler's steps start at its first input: at time 0, as the reference's.
    fake_platform::add_timed_input({{0, TimedInput::Kind::pointer, 0, {0, 0}}});

    std::int64_t offset = 0;
    std::mt19937 random(7);
    for (const Recording& r : recordings) {
        offset += 10000;  // each recording later than the one before, on the same 5 ms grid
        config().cm_per_px_x = r.kind.cm_per_px;
        config().cm_per_px_y = r.kind.cm_per_px;
        reset_prev_position();  // the new scale holds from here
        // The pointer goes to the recording's start first, as timed input too.
        fake_platform::add_timed_input({{offset - 5000, TimedInput::Kind::pointer, 0, r.stream.start}});
        ASSERT_TRUE(eventually([] { return fake_platform::timed_inputs_waiting() == 0; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // and its poll is finished
        const Totals before = take_totals();
        std::size_t from = 0;
        for (const std::size_t cut : pieces(r.stream, random)) {
            std::vector<TimedInput> piece(r.stream.inputs.begin() + static_cast<std::ptrdiff_t>(from),
                                          r.stream.inputs.begin() + static_cast<std::ptrdiff_t>(cut));
            for (TimedInput& input : piece) input.time_ms += offset;
            fake_platform::add_timed_input(piece);
            from = cut;
            if (random() % 4 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(random() % 30));
        }
        Totals seen;
        Totals tallies;
        const bool matched = eventually([&] {
            const Totals now = take_totals();
            for (const auto& [code, tally] : now.tallies) tallies.tallies[code] += tally;
            seen = difference(now, before);
            seen.tallies = tallies.tallies;
            return seen == r.reference;
        });
        EXPECT_TRUE(matched) << r.kind.name << " seed " << r.seed;
        EXPECT_EQ(seen, r.reference) << r.kind.name << " seed " << r.seed;
    }
}

}  // namespace
}  // namespace pendolux
