// Replays timed input through the counting rules in 5 ms steps.
#include "core/measure/input_replay.h"

#include <algorithm>

#include "core/measure/measure.h"
#include "core/measure/sampler_cycle.h"

namespace pendolux {
namespace {

constexpr std::int64_t step_ms = sampler_pacing::cycle_ms;
using sampler_pacing::poll_at_or_after;

}  // namespace

InputReplay::InputReplay(std::int64_t origin_ms, platform::Point pointer)
    : origin_(origin_ms), next_poll_(origin_ms), pointer_(pointer) {}

void InputReplay::hold(int code) {
    if (code >= 0 && code < key_code_count) ++holders_[code];
}

void InputReplay::apply(const TimedInput& input) {
    switch (input.kind) {
    case TimedInput::Kind::code_down:
        if (input.code < 0 || input.code >= key_code_count) return;
        if (holders_[input.code]++ == 0) pressed_[input.code] = true;
        break;
    case TimedInput::Kind::code_up:
        if (input.code < 0 || input.code >= key_code_count || holders_[input.code] == 0) return;
        --holders_[input.code];
        break;
    case TimedInput::Kind::pointer:
        pointer_ = input.at;
        pointer_moved_ = true;
        break;
    }
}

bool InputReplay::poll() {
    bool changed = false;
    // A code that read down only because it was pressed and released since
    // the last poll reads up at the next one: that poll is still to come, or
    // a quick second press would be taken for the first one still held.
    bool reads_up_next = false;
    for (int code = 0; code < key_code_count; ++code) {
        const bool reads_down = holders_[code] > 0 || pressed_[code];
        if (pressed_[code] && holders_[code] == 0) reads_up_next = true;
        pressed_[code] = false;
        if (count_code_reading(code, reads_down)) changed = true;
    }
    if (pointer_moved_) {
        pointer_moved_ = false;
        if (distance_step_from(pointer_, distance_ticket()) != 0) changed = true;
    }
    pending_ = reads_up_next;
    next_poll_ += step_ms;
    return changed;
}

bool InputReplay::take(std::span<const TimedInput> batch) {
    bool changed = false;
    for (const TimedInput& input : batch) {
        // A held key reads down at every poll, but only its first one counts;
        // so once a poll has looked, the quiet steps until this input change nothing.
        while (pending_ && next_poll_ < input.time_ms) changed |= poll();
        if (!pending_) next_poll_ = std::max(next_poll_, poll_at_or_after(origin_, input.time_ms));
        apply(input);
        pending_ = true;
    }
    return changed;
}

bool InputReplay::advance_to(std::int64_t now_ms) {
    bool changed = false;
    while (pending_ && next_poll_ <= now_ms) changed |= poll();
    return changed;
}

}  // namespace pendolux
