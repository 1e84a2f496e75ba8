#pragma once
// Counts that arrive already counted (from the input service) instead of
// being polled: applied to the record and to key_tallies from the thread that
// receives them, while the usage log's timer reads and clears the tallies.
#include <cstdint>
#include <span>

namespace pendolux {

// Presses of one virtual-key code (0-256).
struct VirtualKeyTally {
    int code = 0;
    std::int32_t presses = 0;
};

// Adds one batch's keystrokes and clicks to the record (saturating at the
// int32 maximum). Returns whether a total grew, i.e. the face wants a redraw.
bool apply_counted_totals(std::uint32_t keystrokes, std::uint32_t clicks);
// Whether apply_counted_totals grew a total since the last call: the sampler
// asks after each take of timed input, so the face follows these counts too.
bool take_counted_change();

// Adds a minute's presses per code to key_tallies; codes out of range and
// non-positive counts are ignored. A concurrent take_key_tally sees each
// press either in its value or in the next.
void apply_counted_tallies(std::span<const VirtualKeyTally> tallies);

}  // namespace pendolux
