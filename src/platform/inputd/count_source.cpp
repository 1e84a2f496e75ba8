/*
 * Drives the input service connection for the sampler thread. open sets up the keymap and makes
 * the first connect. poll_wish returns either the socket to wait on or the time left until the
 * next connect. take_counts drains the socket into the core's totals and tallies. After each
 * connect or take, note_state copies the client's state into an atomic that other threads read
 * and, unless connected, schedules the next connect.
 */
#include "platform/inputd/count_source.h"

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include "core/measure/service_counts.h"
#include "platform/inputd/inputd_client.h"
#include "platform/inputd/key_tally_mapping.h"

namespace pendolux::count_source {
namespace {

using Clock = std::chrono::steady_clock;

bool opened = false;
Clock::time_point next_connect;
std::atomic<Counting> state{Counting::missing};

void note_state() {
    switch (inputd_client::state()) {
    case InputServiceState::connected: state.store(Counting::yes); return;
    case InputServiceState::missing: state.store(Counting::missing); break;
    case InputServiceState::refused: state.store(Counting::refused); break;
    }
    // Reached only when not connected: a refusal at time t puts the next connect at t plus 5000
    // ms.
    next_connect = Clock::now() + std::chrono::milliseconds(retry_ms);
}

}  // namespace

void open() {
    inputd_client::use_display_keymap();
    opened = true;
    inputd_client::connect();
    note_state();
}

Wish poll_wish() {
    // Before open nothing is waited on, so both fields stay -1.
    if (!opened) return {};
    if (inputd_client::fd() >= 0) return {inputd_client::fd(), -1};
    const auto now = Clock::now();
    if (now >= next_connect) {
        inputd_client::connect();
        note_state();
        if (inputd_client::fd() >= 0) return {inputd_client::fd(), -1};
    }
    // Rounded up so the wait never ends just before the connect is due; a deadline already past
    // gives 0, not the -1 that would mean no limit.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(next_connect - Clock::now());
    return {-1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0))};
}

bool counts_waiting() {
    if (inputd_client::fd() < 0) return false;
    pollfd wanted{inputd_client::fd(), POLLIN, 0};
    return ::poll(&wanted, 1, 0) > 0;
}

void take_counts() {
    if (inputd_client::fd() < 0) return;
    const inputd_client::Taken taken = inputd_client::take();
    apply_counted_totals(taken.keystrokes, taken.clicks);
    if (taken.tallies_arrived) apply_counted_tallies(taken.tallies);
    note_state();
}

Counting counting_state() { return state.load(); }

}  // namespace pendolux::count_source
