/*
 * Converts between calendar date-times and a signed 64-bit count of seconds from 1970-01-01
 * 00:00:00, with no time zone and no leap seconds. The public pair splits or joins days and time
 * of day. The day conversions use March-based years in 400-year eras of 146097 days, and floor
 * division, so dates before 1970 convert as well.
 */
#include "core/records/civil_seconds.h"

namespace pendolux {
namespace {

constexpr std::int64_t seconds_per_day = 86400;

// Days from 1970-01-01 in the proleptic Gregorian calendar (eras of 400 years,
// years starting in March so the leap day ends the year).
std::int64_t days_from_civil(std::int64_t year, std::int64_t month, std::int64_t day) {
    year -= month <= 2 ? 1 : 0;
    // Rounds the era down for negative years: year -1 gives era -1, not 0.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t year_of_era = year - era * 400;
    // Counts days from March 1. January, as month index 10, starts at (153 * 10 + 2) / 5 = 306.
    const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    // Example for 1970-01-01: year 1969, era 4, year_of_era 369, day_of_year 306, day_of_era
    // 135080, and 4 * 146097 + 135080 = 719468, which gives 0.
    return era * 146097 + day_of_era - 719468;
}

void civil_from_days(std::int64_t days, platform::LocalTime& time) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t day_of_era = days - era * 146097;
    const std::int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const std::int64_t month_index = (5 * day_of_year + 2) / 153;  // 0 = March
    const std::int64_t month = month_index < 10 ? month_index + 3 : month_index - 9;
    time.day = static_cast<int>(day_of_year - (153 * month_index + 2) / 5 + 1);
    time.month = static_cast<int>(month);
    // Adds back the year taken off for January and February.
    time.year = static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace

std::int64_t wide_local_seconds(const platform::LocalTime& time) {
    return days_from_civil(time.year, time.month, time.day) * seconds_per_day + std::int64_t{time.hour} * 3600 +
           std::int64_t{time.minute} * 60 + time.second;
}

platform::LocalTime local_time_from_wide_seconds(std::int64_t seconds) {
    std::int64_t days = seconds / seconds_per_day;
    std::int64_t rest = seconds % seconds_per_day;
    // Example: -1 seconds truncates to day 0 with rest -1. This step makes it day -1 with rest
    // 86399, that is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += seconds_per_day;
        --days;
    }
    platform::LocalTime time;
    civil_from_days(days, time);
    time.hour = static_cast<int>(rest / 3600);
    time.minute = static_cast<int>(rest / 60 % 60);
    time.second = static_cast<int>(rest % 60);
    return time;
}

}  // namespace pendolux
