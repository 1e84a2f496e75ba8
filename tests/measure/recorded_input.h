#pragma once
// Recorded input streams (keys, buttons, pointer positions with their times)
// and what a plain poll every 5 ms counts of them: the reference that any
// batched way of counting must match.
#include <algorithm>
#include <cstdint>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/config/program_state.h"
#include "core/measure/input_replay.h"
#include "core/measure/key_codes.h"
#include "core/measure/measure.h"
#include "platform/fake/fake_platform.h"

namespace pendolux::test {

using Kind = TimedInput::Kind;

struct Totals {
    std::int32_t keystrokes = 0;
    std::int32_t clicks = 0;
    std::int32_t distance = 0;
    std::map<int, std::int32_t> tallies;
    bool operator==(const Totals&) const = default;
};

inline void PrintTo(const Totals& t, std::ostream* out) {
    *out << "keys " << t.keystrokes << ", clicks " << t.clicks << ", distance " << t.distance;
}

struct Stream {
    platform::Point start;
    std::vector<TimedInput> inputs;
};

// How one recorded stream is made: what goes on, over how long.
struct StreamCase {
    std::string name;
    int typists;        // concurrent key streams (overlapping keys)
    int shortest_hold;  // ms a key is held, from ...
    int longest_hold;   // ... to
    int longest_gap;    // ms between a release and the next press, from 0
    int pointer_every;  // ms between pointer positions; 0: none
    int pointer_reach;  // px the pointer moves per position, at most
    double cm_per_px;
    int start_offset;  // ms from the poll grid's origin to the first input
};

inline const StreamCase stream_cases[] = {
    {"typing", 2, 30, 150, 200, 0, 0, 0.03, 0},
    {"taps_shorter_than_a_step", 3, 0, 3, 6, 0, 0, 0.03, 2},
    {"lone_quick_taps", 1, 0, 2, 8, 0, 0, 0.03, 1},
    {"pointer_every_ms", 0, 0, 0, 0, 1, 4, 0.03, 1},
    {"program_warps_30ms_apart", 0, 0, 0, 0, 30, 900, 0.03, 3},
    {"jumps_over_the_limit", 0, 0, 0, 0, 7, 1600, 2.0, 4},
    {"everything_at_once", 3, 0, 90, 40, 2, 12, 0.05, 0},
};

inline void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name; }

// Codes as keys and buttons report them: some report two codes at once.
inline const std::vector<std::vector<int>> key_reports = {
    {'A'}, {'S'}, {0x10, 0xA0}, {0x10, 0xA1}, {0x11, 0xA2}, {0x12, 0xA5}, {1}, {2}, {4}, {' '}, {0x0D},
};

inline Stream record(const StreamCase& c, std::uint32_t seed) {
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

// The totals so far, taking the tallies.
inline Totals take_totals() {
    Totals t{config().keystrokes.load(), config().clicks.load(), config().distance.load(), {}};
    for (int code = 0; code < key_code_count; ++code)
        if (const std::int32_t tally = take_key_tally(code); tally != 0) t.tallies[code] = tally;
    return t;
}

// The reference: the state as it stands at every 5 ms from time 0, polled and
// sampled through the fake platform. Adds to the totals; the caller starts
// them, the scale and the previous position.
inline void poll_every_5ms(const Stream& stream) {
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
}

}  // namespace pendolux::test
