// Input replayed in 5 ms steps by its timestamps must count exactly what a
// plain poll every 5 ms of the same input counts, however it is batched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "core/config/program_state.h"
#include "core/measure/display_size.h"
#include "core/measure/input_replay.h"
#include "core/measure/key_codes.h"
#include "core/measure/measure.h"
#include "measure/sampler_fixture.h"

namespace pendolux {
namespace {

using Kind = TimedInput::Kind;

struct Totals {
    std::int32_t keystrokes = 0;
    std::int32_t clicks = 0;
    std::int32_t distance = 0;
    std::map<int, std::int32_t> tallies;
    bool operator==(const Totals&) const = default;
};

void PrintTo(const Totals& t, std::ostream* out) {
    *out << "keys " << t.keystrokes << ", clicks " << t.clicks << ", distance " << t.distance;
}

struct Stream {
    platform::Point start;
    std::vector<TimedInput> inputs;
};

// How one recorded stream is made: what goes on, over how long.
struct StreamCase {
    std::string name;
    int typists;          // concurrent key streams (overlapping keys)
    int shortest_hold;    // ms a key is held, from ...
    int longest_hold;     // ... to
    int longest_gap;      // ms between a release and the next press, from 0
    int pointer_every;    // ms between pointer positions; 0: none
    int pointer_reach;    // px the pointer moves per position, at most
    double cm_per_px;
    int start_offset;     // ms from the poll grid's origin to the first input
};

const StreamCase stream_cases[] = {
    {"typing", 2, 30, 150, 200, 0, 0, 0.03, 0},
    {"taps_shorter_than_a_step", 3, 0, 3, 6, 0, 0, 0.03, 2},
    {"pointer_every_ms", 0, 0, 0, 0, 1, 4, 0.03, 1},
    {"program_warps_30ms_apart", 0, 0, 0, 0, 30, 900, 0.03, 3},
    {"jumps_over_the_limit", 0, 0, 0, 0, 7, 1600, 2.0, 4},
    {"everything_at_once", 3, 0, 90, 40, 2, 12, 0.05, 0},
};

void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name; }

// Codes as keys and buttons report them: some report two codes at once.
const std::vector<std::vector<int>> key_reports = {
    {'A'}, {'S'}, {0x10, 0xA0}, {0x10, 0xA1}, {0x11, 0xA2}, {0x12, 0xA5}, {1}, {2}, {4}, {' '}, {0x0D},
};

Stream record(const StreamCase& c, std::uint32_t seed) {
    std::mt19937 random(seed);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    constexpr int length_ms = 4000;
    const std::int64_t first = c.start_offset;
    std::multimap<std::int64_t, TimedInput> timeline;  // equal times keep their order
    for (int typist = 0; typist < c.typists; ++typist) {
        for (std::int64_t t = first + between(0, 5); t < first + length_ms;) {
            const std::vector<int>& codes = key_reports[static_cast<std::size_t>(between(0, 10))];
            const std::int64_t release = t + between(c.shortest_hold, c.longest_hold);
            for (int code : codes) timeline.emplace(t, TimedInput{t, Kind::code_down, code, {}});
            for (int code : codes) timeline.emplace(release, TimedInput{release, Kind::code_up, code, {}});
            t = release + between(0, c.longest_gap);
        }
    }
    Stream stream;
    stream.start = {800, 500};
    if (c.pointer_every > 0) {
        platform::Point at = stream.start;
        for (std::int64_t t = first; t < first + length_ms; t += c.pointer_every) {
            at.x = std::clamp(at.x + between(-c.pointer_reach, c.pointer_reach), 0, 1679);
            at.y = std::clamp(at.y + between(-c.pointer_reach, c.pointer_reach), 0, 1049);
            timeline.emplace(t, TimedInput{t, Kind::pointer, 0, at});
        }
    }
    for (const auto& entry : timeline) stream.inputs.push_back(entry.second);
    return stream;
}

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
    static Totals totals() {
        Totals t{keystrokes(), clicks(), config().distance.load(), {}};
        for (int code = 0; code < key_code_count; ++code)
            if (const std::int32_t tally = take_key_tally(code); tally != 0) t.tallies[code] = tally;
        return t;
    }

    // The reference: the state as it stands at every 5 ms, polled and sampled.
    Totals poll_every_5ms(const Stream& stream) {
        start(stream);
        std::map<int, int> holders;
        std::size_t next = 0;
        const std::int64_t end = stream.inputs.back().time_ms + 10;
        for (std::int64_t poll_time = 0; poll_time <= end; poll_time += 5) {
            for (; next < stream.inputs.size() && stream.inputs[next].time_ms <= poll_time; ++next) {
                const TimedInput& input = stream.inputs[next];
                if (input.kind == Kind::pointer) fake_platform::set_pointer(input.at.x, input.at.y);
                if (input.kind == Kind::code_down && holders[input.code]++ == 0)
                    fake_platform::set_key_down(input.code, true);
                if (input.kind == Kind::code_up && --holders[input.code] == 0)
                    fake_platform::set_key_down(input.code, false);
            }
            poll_keys();
            distance_step();
        }
        return totals();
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
        return totals();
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
