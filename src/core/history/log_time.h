#pragma once
// Calendar work on the log's local seconds: wall-clock fields, the periods
// the statistics group by, and the texts of dates and times.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace pendolux::history {

enum class Period { record, hour, day, week, month };

// Local seconds at which the period holding t starts. Weeks start on Monday.
std::int64_t period_start(Period period, std::int64_t t);
// The start of the period after the one starting at start.
std::int64_t next_period_start(Period period, std::int64_t start);

// "2026-12-07T14:05:00": ISO 8601 without zone, as the export writes it.
std::string iso_text(std::int64_t local_seconds);
// "07.12.2026" and "07.12.2026 14:05"
std::string german_date_text(std::int64_t local_seconds);
std::string german_date_time_text(std::int64_t local_seconds);
// The label of a period in tables: "07.12.2026 14 Uhr", "07.12.2026",
// "KW 50/2026", "12/2026".
std::string period_label(Period period, std::int64_t start);

// A date as given on the command line: "2026-12-07" or "07.12.2026", each
// optionally followed by a time "14:05" or "14:05:30" (after "T" or a blank).
// A date alone means the day's start; with end_of_day, its last second.
std::optional<std::int64_t> parse_date_argument(std::string_view text, bool end_of_day);

// "stunde"/"hour", "tag"/"day", "woche"/"week", "monat"/"month".
std::optional<Period> parse_period(std::string_view text);

}  // namespace pendolux::history
