#pragma once
// The input service as the count source for keystrokes and clicks on a
// Wayland session. Its counts go straight to the record and the key tallies;
// while it is missing or refuses, a connect is tried again every retry period,
// so an idle gadget wakes for it no more often than that. Sampler thread,
// except counting_state (any thread).

namespace pendolux::count_source {

enum class Counting { yes, missing, refused };

// Retry period while the service is not serving us, in milliseconds.
constexpr int retry_ms = 5000;

// Reads the display's keymap and connects for the first time.
void open();

// What to wait for: fd readable (-1: nothing to wait on), and at most
// timeout_ms (-1: no limit) before a connect is due. Connects when one is due.
struct Wish {
    int fd = -1;
    int timeout_ms = -1;
};
Wish poll_wish();

// Whether counts are waiting on the socket now, without waiting.
bool counts_waiting();

// Takes and applies whatever arrived.
void take_counts();

Counting counting_state();

}  // namespace pendolux::count_source
