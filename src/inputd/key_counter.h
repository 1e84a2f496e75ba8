#pragma once
// Counts keystrokes and clicks from evdev key events exactly as a poll of the
// key state every 5 ms counts them: a code counts when a poll reads it down
// after one read it up. The events carry their own times; the polls fall on a
// 5 ms grid from the first event and are only made where something happened.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/inputd_protocol/input_counts_message.h"
#include "core/measure/key_codes.h"
#include "inputd/evdev_virtual_keys.h"

namespace pendolux::inputd {

struct KeyEvent {
    std::int64_t time_ms = 0;
    std::uint16_t code = 0;  // evdev key or button code
    bool down = false;
    // Found down (a device appeared, a resync after lost events): the code
    // reads down from here on but its press counts nothing.
    bool silent = false;
};

struct CountedTotals {
    std::uint64_t keystrokes = 0;
    std::uint64_t clicks = 0;
};

class KeyCounter {
public:
    void hold_silently(std::uint16_t code, std::int64_t time_ms) {
        const KeyEvent held{time_ms, code, true, true};
        take({&held, 1});
    }

    // Events in time order, none earlier than events taken before.
    void take(std::span<const KeyEvent> events);
    // No event timed at or before now_ms is still to come: polls up to it.
    void advance_to(std::int64_t now_ms);

    bool poll_pending() const { return pending_; }
    std::int64_t next_poll_ms() const { return next_poll_; }

    // Totals since the previous take.
    CountedTotals take_totals();
    // Presses per code (evdev codes and the generic modifiers) since the
    // previous take, codes ascending.
    std::vector<input_counts::KeyTally> take_tallies();

private:
    void poll();
    void apply(const KeyEvent& event);
    void apply_silently(std::uint16_t code);

    bool started_ = false;
    std::int64_t origin_ = 0;
    std::int64_t next_poll_ = 0;
    bool pending_ = false;
    std::array<int, evdev_code_count> holders_{};   // devices holding each code down
    std::array<bool, evdev_code_count> pressed_{};  // went down since the last poll
    std::array<bool, evdev_code_count> seen_down_{};
    std::array<bool, key_code_count> virtual_seen_down_{};
    CountedTotals totals_;
    std::array<std::uint32_t, input_counts::code_limit> tallies_{};
};

}  // namespace pendolux::inputd
