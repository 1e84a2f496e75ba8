/*
 * Converts local second counts to and from calendar periods by treating them as seconds since a
 * day-aligned epoch and doing std::chrono civil-date arithmetic on whole days. It also formats
 * times and period labels in ISO or German form, and parses command-line date, time and period
 * arguments. period_start snaps a time to its period and next_period_start steps from one start to
 * the next, so the two together walk periods. The date parsers check both the shape and the
 * calendar before converting with wide_local_seconds.
 */
#include "core/history/log_time.h"

#include "core/records/civil_seconds.h"

#include <chrono>
#include <cstdio>

namespace pendolux::history {
namespace {

using namespace std::chrono;
constexpr std::int64_t seconds_per_day = 86400;

// Rounds toward minus infinity for the positive divisors used here. For example, -1 / 86400
// truncates to 0, and 0 > -1 brings it down to -1.
std::int64_t floor_div(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

// The floor puts times before the epoch on the previous day rather than the next.
sys_days day_of(std::int64_t t) { return sys_days{days{floor_div(t, seconds_per_day)}}; }

std::int64_t seconds_of(sys_days day) { return std::int64_t{day.time_since_epoch().count()} * seconds_per_day; }

std::string two(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// ISO 8601 week number and its year (the year of the week's Thursday).
std::pair<int, int> iso_week(sys_days day) {
    // weekday difference from Monday is 0 to 6 days. For Sunday 2023-01-01 that gives Monday
    // 2022-12-26, Thursday 2022-12-29, and so week 52 of 2022.
    const sys_days thursday = day - (weekday{day} - Monday) + days{3};
    const year_month_day thursday_date{thursday};
    const sys_days first_of_year{thursday_date.year() / January / 1};
    return {static_cast<int>((thursday - first_of_year).count() / 7 + 1), static_cast<int>(thursday_date.year())};
}

// Empty text is rejected, so an empty field never reads as zero.
bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The callers pass only text that all_digits has accepted.
int number(std::string_view digits) {
    int value = 0;
    for (const char c : digits) value = value * 10 + (c - '0');
    return value;
}

// Accepts YYYY-MM-DD or DD.MM.YYYY. ok() then rejects dates such as 2023-02-29 or month 00.
std::optional<platform::LocalTime> parse_date(std::string_view text) {
    platform::LocalTime time;
    if (text.size() == 10 && text[4] == '-' && text[7] == '-' && all_digits(text.substr(0, 4)) &&
        all_digits(text.substr(5, 2)) && all_digits(text.substr(8, 2))) {
        time.year = number(text.substr(0, 4));
        time.month = number(text.substr(5, 2));
        time.day = number(text.substr(8, 2));
    } else if (text.size() == 10 && text[2] == '.' && text[5] == '.' && all_digits(text.substr(0, 2)) &&
               all_digits(text.substr(3, 2)) && all_digits(text.substr(6, 4))) {
        time.day = number(text.substr(0, 2));
        time.month = number(text.substr(3, 2));
        time.year = number(text.substr(6, 4));
    } else {
        return std::nullopt;
    }
    const year_month_day date{year{time.year}, month{static_cast<unsigned>(time.month)},
                              day{static_cast<unsigned>(time.day)}};
    if (!date.ok()) return std::nullopt;
    return time;
}

bool parse_clock(std::string_view text, platform::LocalTime& time) {
    if (text.size() != 5 && text.size() != 8) return false;
    // The length check above makes text[2] and the substrings in range.
    if (text[2] != ':' || !all_digits(text.substr(0, 2)) || !all_digits(text.substr(3, 2))) return false;
    time.hour = number(text.substr(0, 2));
    time.minute = number(text.substr(3, 2));
    time.second = 0;
    if (text.size() == 8) {
        if (text[5] != ':' || !all_digits(text.substr(6, 2))) return false;
        time.second = number(text.substr(6, 2));
    }
    // The fields are written before this range check, so time is changed even when false is
    // returned.
    return time.hour < 24 && time.minute < 60 && time.second < 60;
}

}  // namespace

// Weeks start on Monday and months on their first day. For example, t = 90000 by day gives 86400.
std::int64_t period_start(Period period, std::int64_t t) {
    switch (period) {
    case Period::record: return t;
    case Period::hour: return floor_div(t, 3600) * 3600;
    case Period::day: return seconds_of(day_of(t));
    case Period::week: {
        const sys_days day = day_of(t);
        return seconds_of(day - (weekday{day} - Monday));
    }
    case Period::month: {
        const year_month_day date{day_of(t)};
        return seconds_of(sys_days{date.year() / date.month() / 1});
    }
    }
    // Reached only for a value outside the listed enumerators.
    return t;
}

std::int64_t next_period_start(Period period, std::int64_t start) {
    switch (period) {
    case Period::record: return start + 1;
    case Period::hour: return start + 3600;
    case Period::day: return start + seconds_per_day;
    case Period::week: return start + 7 * seconds_per_day;
    case Period::month: {
        const year_month_day date{day_of(start)};
        // Works from any time within the month, and December rolls over to January of the next
        // year.
        return seconds_of(sys_days{(date.year() / date.month() / 1) + months{1}});
    }
    }
    return start + 1;
}

std::string iso_text(std::int64_t local_seconds) {
    const platform::LocalTime t = local_time_from_wide_seconds(local_seconds);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

std::string german_date_text(std::int64_t local_seconds) {
    const platform::LocalTime t = local_time_from_wide_seconds(local_seconds);
    char text[24];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", t.day, t.month, t.year);
    return text;
}

std::string german_date_time_text(std::int64_t local_seconds) {
    const platform::LocalTime t = local_time_from_wide_seconds(local_seconds);
    return german_date_text(local_seconds) + " " + two(t.hour) + ":" + two(t.minute);
}

std::string period_label(Period period, std::int64_t start) {
    switch (period) {
    case Period::record: return german_date_time_text(start);
    case Period::hour: return german_date_text(start) + " " + two(local_time_from_wide_seconds(start).hour) + " Uhr";
    case Period::day: return german_date_text(start);
    case Period::week: {
        // The label uses the ISO week-year. For example, the week starting Monday 2024-12-30 has
        // its Thursday on 2025-01-02 and reads KW 01/2025.
        const auto [week, week_year] = iso_week(day_of(start));
        return "KW " + two(week) + "/" + std::to_string(week_year);
    }
    case Period::month: {
        const platform::LocalTime t = local_time_from_wide_seconds(start);
        return two(t.month) + "/" + std::to_string(t.year);
    }
    }
    return {};
}

std::optional<std::int64_t> parse_date_argument(std::string_view text, bool end_of_day) {
    // Text shorter than ten characters reaches parse_date short and fails its length test.
    std::optional<platform::LocalTime> time = parse_date(text.substr(0, 10));
    if (!time) return std::nullopt;
    if (text.size() == 10) {
        // A bare date ending a range is taken as its last second, so that day is included.
        if (end_of_day) *time = {time->year, time->month, time->day, 23, 59, 59};
        return wide_local_seconds(*time);
    }
    // After the date, only 'T' or a space may introduce the clock; "2024-01-01T" fails in
    // parse_clock on the empty rest.
    if (text[10] != 'T' && text[10] != ' ') return std::nullopt;
    if (!parse_clock(text.substr(11), *time)) return std::nullopt;
    return wide_local_seconds(*time);
}

// Only lowercase German or English words are accepted; there is no word for per record.
std::optional<Period> parse_period(std::string_view text) {
    if (text == "stunde" || text == "hour") return Period::hour;
    if (text == "tag" || text == "day") return Period::day;
    if (text == "woche" || text == "week") return Period::week;
    if (text == "monat" || text == "month") return Period::month;
    return std::nullopt;
}

}  // namespace pendolux::history
