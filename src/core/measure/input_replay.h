#pragma once
// Input taken in batches and replayed in the 5 ms steps of the poll the counts
// are defined by, going by the input's own timestamps: the sampler can sleep
// through a burst of input and still count exactly what a poll every 5 ms
// would have seen, with the pointer positions taken from the input stream
// instead of asked for at every step.
#include <array>
#include <cstdint>
#include <span>

#include "core/measure/key_codes.h"
#include "platform/platform.h"

namespace pendolux {

using platform::TimedInput;

// Sampler thread only. A poll at time P sees all input timed at or before P;
// polls fall at origin + 5 ms * k. A step in which nothing arrived is skipped:
// a poll of unchanged state counts nothing and measures no travel.
class InputReplay {
public:
    explicit InputReplay(std::int64_t origin_ms, platform::Point pointer);

    // A code already down when the replay starts (counted by an earlier poll).
    void hold(int code);

    // Input in time order, none earlier than input taken before. Polls every
    // step that ends before the last input's time (later input with that same
    // time may still come). Returns whether keystrokes, clicks or distance grew.
    bool take(std::span<const TimedInput> batch);
    // No input timed at or before now_ms is still to come: polls the steps up to it.
    bool advance_to(std::int64_t now_ms);
    // No more input timed at or before the pending poll is to come: polls it.
    bool finish_pending() { return advance_to(next_poll_); }

    // Whether input is applied that no poll has looked at yet.
    bool poll_pending() const { return pending_; }
    // The time of the next poll while one is pending.
    std::int64_t next_poll_ms() const { return next_poll_; }
    platform::Point pointer() const { return pointer_; }

private:
    bool poll();
    void apply(const TimedInput& input);

    std::int64_t origin_;
    std::int64_t next_poll_;
    bool pending_ = false;
    platform::Point pointer_;
    bool pointer_moved_ = false;
    // As a key state: keys holding each code down, and a press since the last poll.
    std::array<int, key_code_count> holders_{};
    std::array<bool, key_code_count> pressed_{};
};

}  // namespace pendolux
