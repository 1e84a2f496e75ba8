#pragma once
// What the statistics add up from the log: totals, per-key presses, and the
// same grouped by period and by hour of the day.
#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "core/history/log_reader.h"
#include "core/history/log_time.h"

namespace pendolux::history {

// Negative deltas only arise when the totals were reset under the log; that
// minute's travel is unknown and counts as 0, so sums never run backwards.
inline std::int64_t counted_distance(const LogRecord& record) {
    return record.distance_delta > 0 ? record.distance_delta : 0;
}

struct Activity {
    std::uint64_t records = 0;
    std::int64_t distance_cm = 0;
    std::uint64_t keystrokes = 0;
    std::uint64_t clicks = 0;

    void add(const LogRecord& record);
};

// Presses per tracked code, indexed like tracked_codes.
using KeyPresses = std::array<std::uint64_t, loggable_key_count>;
void add_presses(KeyPresses& presses, const LogRecord& record);

struct TimeFilter {
    std::optional<std::int64_t> from;  // inclusive local seconds
    std::optional<std::int64_t> to;    // inclusive
    bool admits(std::int64_t t) const { return (!from || t >= *from) && (!to || t <= *to); }
};

struct UsageHistory {
    Activity total;
    KeyPresses presses{};
    std::optional<std::int64_t> first_time;  // of the records counted
    std::optional<std::int64_t> last_time;
    Period period = Period::day;
    std::map<std::int64_t, Activity> periods;  // by period start
    std::map<std::int64_t, Activity> days;     // by day start
    std::array<Activity, 24> hours_of_day{};
};

// Reads the whole log through reader and adds up every record the filter admits.
UsageHistory collect_history(LogReader& reader, const TimeFilter& filter, Period period);

}  // namespace pendolux::history
