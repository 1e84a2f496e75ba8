#include "core/history/usage_history.h"

#include "core/history/tracked_keys.h"

namespace pendolux::history {
namespace {

// Records come mostly in time order: remembers the period of the last one.
class PeriodCursor {
public:
    PeriodCursor(Period period, std::map<std::int64_t, Activity>& table) : period_(period), table_(table) {}

    Activity& at(std::int64_t t) {
        if (current_ == nullptr || t < start_ || t >= next_) {
            start_ = period_start(period_, t);
            next_ = next_period_start(period_, start_);
            current_ = &table_[start_];
        }
        return *current_;
    }

private:
    Period period_;
    std::map<std::int64_t, Activity>& table_;
    Activity* current_ = nullptr;
    std::int64_t start_ = 0;
    std::int64_t next_ = 0;
};

}  // namespace

void Activity::add(const LogRecord& record) {
    ++records;
    distance_cm += counted_distance(record);
    for (int i = 0; i < record.pair_count; ++i) {
        const KeyCount& pair = record.pairs[static_cast<std::size_t>(i)];
        if (counts_as_click(pair.code)) {
            clicks += pair.count;
        } else if (counts_as_keystroke(pair.code)) {
            keystrokes += pair.count;
        }
    }
}

void add_presses(KeyPresses& presses, const LogRecord& record) {
    for (int i = 0; i < record.pair_count; ++i) {
        const KeyCount& pair = record.pairs[static_cast<std::size_t>(i)];
        presses[static_cast<std::size_t>(tracked_index(pair.code))] += pair.count;
    }
}

UsageHistory collect_history(LogReader& reader, const TimeFilter& filter, Period period) {
    UsageHistory history;
    history.period = period;
    PeriodCursor days(Period::day, history.days);
    PeriodCursor periods(period, history.periods);
    LogRecord record;
    while (reader.next(record)) {
        if (!filter.admits(record.time)) continue;
        Activity one;
        one.add(record);
        const auto merge = [&one](Activity& into) {
            into.records += one.records;
            into.distance_cm += one.distance_cm;
            into.keystrokes += one.keystrokes;
            into.clicks += one.clicks;
        };
        merge(history.total);
        merge(days.at(record.time));
        if (period != Period::day) merge(periods.at(record.time));
        merge(history.hours_of_day[static_cast<std::size_t>(record.time % 86400 / 3600)]);  // times are after 2000
        add_presses(history.presses, record);
        if (!history.first_time || record.time < *history.first_time) history.first_time = record.time;
        if (!history.last_time || record.time > *history.last_time) history.last_time = record.time;
    }
    if (period == Period::day) history.periods = history.days;
    return history;
}

}  // namespace pendolux::history
