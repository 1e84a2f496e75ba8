// The sampler where all input arrives with its time: it takes the input in
// batches and replays it in the 5 ms steps of the poll the counts are defined
// by, so a stream of input costs one wake-up per batch instead of one per
// event, and nothing wakes it while nothing happens.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "core/app/meter_box_watch.h"
#include "core/measure/change_reports.h"
#include "core/measure/counting_hold.h"
#include "core/measure/input_replay.h"
#include "core/measure/key_codes.h"
#include "core/measure/sampler_cycle.h"
#include "core/measure/service_counts.h"
#include "platform/platform.h"

namespace pendolux {
namespace {

// finish_counting's requests, and the latest one the sampler has met.
std::atomic<std::uint64_t> finish_requested{0};
std::atomic<std::uint64_t> finish_done{0};
std::atomic<bool> batching{false};
// Blocked with all input taken counted and nothing due.
std::atomic<bool> resting{false};

// Input from before a change of the hold is polled under the hold it came in.
template <typename Changed>
void settle_hold(std::optional<InputReplay>& replay, const Changed& changed) {
    const bool hold = counting_hold_wanted();
    if (hold == counting_held()) return;
    if (replay && replay->poll_pending() && replay->finish_pending()) changed();
    hold_counting(hold);
}

}  // namespace

void finish_counting(std::chrono::milliseconds bound) {
    if (!batching.load()) return;
    const std::uint64_t request = finish_requested.fetch_add(1) + 1;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (finish_done.load() < request && !resting.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void run_batched_sampler() {
    batching.store(true);
    using Clock = ChangeReports::Clock;
    using namespace sampler_pacing;
    const auto since = ChangeReports::since;
    ChangeReports reports;
    const auto changed = [&reports] { reports.changed(); };

    // Keys and buttons already down count once, as at a first poll; the
    // replay then starts with them held, so their release counts nothing.
    hold_counting(counting_hold_wanted());
    if (poll_keys_counting()) changed();
    std::vector<int> held_at_start;
    for (int code = 0; code < key_code_count; ++code)
        if (key_marked_down(code) && (platform::async_key_state(code) & platform::key_down_bit) != 0)
            held_at_start.push_back(code);
    std::optional<InputReplay> replay;  // its steps start at the first input's time
    std::vector<platform::TimedInput> batch;
    Clock::time_point last_take = Clock::now() - batch_period;
    bool took = false;
    for (;;) {
        // The last save waits for what has arrived: no batch period then.
        const std::uint64_t request = finish_requested.load();
        const bool finishing = request != finish_done.load();
        // Right after a take more input is likely: it gathers for a batch
        // period first, so a stream of input costs one wake-up per period.
        if (took && !finishing) std::this_thread::sleep_until(last_take + batch_period);
        const bool poll_pending = replay && replay->poll_pending();
        const Milliseconds wait = finishing ? Milliseconds{0}
                                            : wait_for_batch(poll_pending, since(last_take), reports.pending(),
                                                             reports.since_unreported_change());
        resting.store(wait == idle_wait);
        took = platform::wait_for_input(static_cast<int>(wait.count()));
        resting.store(false);
        if (took) {
            last_take = Clock::now();
            batch.clear();
            platform::take_timed_input(batch);
            if (take_counted_change()) changed();
            settle_hold(replay, changed);
            if (!batch.empty()) {
                if (!replay) {
                    replay.emplace(batch.front().time_ms, platform::Point{});
                    for (const int code : held_at_start) replay->hold(code);
                }
                if (replay->take(batch)) changed();
                for (const platform::TimedInput& input : batch) {
                    if (input.kind != platform::TimedInput::Kind::pointer) continue;
                    meter_box_pointer_read(replay->pointer().x, replay->pointer().y);
                    break;
                }
            }
        } else {
            settle_hold(replay, changed);  // an unlock wakes the sampler, so the next key counts
            if (poll_pending && since(last_take) >= batch_period && replay->finish_pending()) changed();
        }
        if (finishing) {
            if (replay && replay->poll_pending() && replay->finish_pending()) changed();
            finish_done.store(request);
        }

        reports.report_if_due();
    }
}

}  // namespace pendolux
