// The sampler thread: counts every up-to-down transition of the codes 0-256
// and measures pointer travel, without hooks, by polling the platform's
// asynchronous key state.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <utility>

#include "core/app/meter_box_watch.h"
#include "core/config/program_state.h"
#include "core/config/shared_int32.h"
#include "core/measure/change_reports.h"
#include "core/measure/counting_hold.h"
#include "core/measure/key_codes.h"
#include "core/measure/measure.h"
#include "core/measure/sampler_cycle.h"
#include "platform/platform.h"

namespace pendolux {
namespace {

// 1 while the code has been seen down. Sampler thread only.
std::array<std::uint8_t, key_code_count> key_down{};
// Presses per code; the usage log takes them with an exchange, so a press
// counted during the take lands either in the taken value or in the next one.
std::array<SharedInt32, key_code_count> key_tallies{};

std::function<void()> on_change_handler;  // set before the thread starts
std::atomic<bool> sampler_started{false};

}  // namespace

void report_change() {
    if (on_change_handler) on_change_handler();
}

bool count_code_reading(int code, bool reads_down) {
    if (!reads_down) {
        key_down[code] = 0;
        return false;
    }
    if (key_down[code] != 0) return false;  // still held
    key_down[code] = 1;
    if (counting_held()) return false;  // seen down, so its release counts nothing later
    key_tallies[code].add_saturating(1);
    ConfigRecord& record = config();
    if (is_click_code(code)) {
        record.clicks.add_saturating(1);
        return true;
    }
    if (is_uncounted_code(code)) return false;
    record.keystrokes.add_saturating(1);
    return true;
}

bool poll_keys_counting() {
    bool changed = false;
    // Down now or pressed since the previous query: either bit is a press.
    for (int code = 0; code < key_code_count; ++code)
        if (count_code_reading(code, platform::async_key_state(code) != 0)) changed = true;
    return changed;
}

void poll_keys() { poll_keys_counting(); }

std::int32_t key_tally(int code) {
    if (code < 0 || code >= key_code_count) return 0;
    return key_tallies[code].load();
}

std::int32_t take_key_tally(int code) {
    if (code < 0 || code >= key_code_count) return 0;
    return key_tallies[code].exchange(0);
}

void add_key_tally(int code, std::int32_t presses) {
    if (code >= 0 && code < key_code_count && presses > 0) key_tallies[code].add_saturating(presses);
}

void clear_key_down() { key_down.fill(0); }

bool key_marked_down(int code) { return code >= 0 && code < key_code_count && key_down[code] != 0; }

bool any_key_marked_down() {
    for (const std::uint8_t down : key_down)
        if (down != 0) return true;
    return false;
}

void run_polling_sampler() {
    using Clock = ChangeReports::Clock;
    using namespace sampler_pacing;
    const auto since = ChangeReports::since;
    ChangeReports reports;
    const auto changed = [&reports] { reports.changed(); };
    Clock::time_point last_pointer_sample = Clock::now() - quiet_pointer_period;
    // Where the pointer was last found, and since when it has stayed there.
    platform::Point last_found{};
    Clock::time_point pointer_rests_since = Clock::now();
    // The pointer position is asked for in one cycle and measured in a later
    // one, so the sampler never sleeps just to wait for the answer; where the
    // answer is there at once it is measured at once, so that a quiet sample
    // costs one wake-up.
    bool answer_pending = false;
    bool answer_for_motion = false;
    std::uint64_t answer_ticket = 0;
    const auto take_answer = [&] {
        platform::Point at;
        if (!platform::take_pointer_position(at)) return false;
        answer_pending = false;
        meter_box_pointer_read(at.x, at.y);
        if (at.x != last_found.x || at.y != last_found.y) pointer_rests_since = Clock::now();
        last_found = at;
        if (distance_step_from(at, answer_ticket) != 0) changed();
        return true;
    };
    bool pointer_moved = true;
    bool input_waiting = true;
    for (;;) {
        const Clock::time_point cycle_start = Clock::now();
        hold_counting(counting_hold_wanted());
        // A wake-up that brought no input cannot have changed the key state;
        // the poll is skipped then, as it costs a system call per code on some systems.
        if ((input_waiting || any_key_marked_down()) && poll_keys_counting()) changed();

        if (answer_pending && !take_answer() && since(last_pointer_sample) >= quiet_pointer_period)
            answer_pending = false;  // never answered: ask again
        // Asked each cycle: a platform may learn only later that every move wakes the sampler.
        const platform::PointerWatch watch = platform::pointer_watch();
        if (!answer_pending && pointer_due(pointer_moved, since(last_pointer_sample),
                                           quiet_sample_period(watch, since(pointer_rests_since)))) {
            last_pointer_sample = Clock::now();
            answer_ticket = distance_ticket();
            platform::request_pointer_position();
            answer_pending = true;
            answer_for_motion = pointer_moved;
            if (watch.answers_at_once) take_answer();
        }

        reports.report_if_due();

        // While nothing happens the key state cannot change: block until input
        // arrives or something above falls due, and at least until this cycle
        // ends, since the next poll comes no earlier anyway. A sample that
        // found the pointer moved has just shortened the quiet period.
        const Milliseconds quiet_period =
            answer_pending ? quiet_pointer_period : quiet_sample_period(watch, since(pointer_rests_since));
        const Milliseconds wait = std::max(
            wait_before_next_cycle(since(last_pointer_sample), reports.pending(), reports.since_unreported_change(),
                                   answer_pending && answer_for_motion, quiet_period),
            remaining(cycle, since(cycle_start)));
        input_waiting = platform::wait_for_input(static_cast<int>(wait.count()));
        // A fixed 5 ms poll would have looked at least once during the quiet
        // time, and seen a code released there as up: without that look, a
        // quick second press would read as the first one still held.
        if (input_waiting && since(cycle_start) >= cycle && any_key_marked_down() && poll_keys_counting()) changed();
        // At least one cycle between two polls, so presses are counted exactly
        // as by the fixed poll; input arriving meanwhile is applied after it.
        std::this_thread::sleep_until(cycle_start + cycle);
        pointer_moved = input_waiting && platform::apply_input();
    }
}

void start_sampler(std::function<void()> on_change) {
    // One sampler per process: a second one would count every press twice.
    if (sampler_started.exchange(true)) return;
    on_change_handler = std::move(on_change);
    std::thread([] {
        // One report before the first poll: whatever a report does the first
        // time on this thread is done before any press can wait for it.
        report_change();
        if (platform::input_timed())
            run_batched_sampler();
        else
            run_polling_sampler();
    }).detach();
}

}  // namespace pendolux
