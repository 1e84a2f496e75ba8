/*
 * Writes the plain-text summary in this order: a header with the time span and record count, then
 * the totals, a table with one row per grouping period, the most-pressed keys with their share of
 * all key presses, and the busiest hours of the day. Columns are padded by UTF-8 characters, so
 * labels with umlauts keep the tables aligned. distance_text extends the gadget's distance text to
 * 64-bit sums.
 */
#include "core/history/summary_text.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

#include "core/display/value_text.h"
#include "core/history/tracked_keys.h"

namespace pendolux::history {
namespace {

// Columns are padded by characters, not bytes: the texts are UTF-8.
std::size_t width_of(std::string_view text) {
    // Counts every byte that is not a continuation byte (10xxxxxx), so "Tastenanschläge" counts 15
    // though it takes 16 bytes.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Text wider than width is never cut, so the column simply grows.
std::string left(std::string_view text, std::size_t width) {
    const std::size_t have = width_of(text);
    return std::string(text) + std::string(have < width ? width - have : 0, ' ');
}

std::string right(std::string_view text, std::size_t width) {
    const std::size_t have = width_of(text);
    return std::string(have < width ? width - have : 0, ' ') + std::string(text);
}

std::string percent_text(std::uint64_t part, std::uint64_t whole) {
    // The percentage is kept in tenths, rounded half up: part 1 of whole 3 gives (1000 + 1) / 3 =
    // 333, shown as "33.3 %". A zero whole gives "0.0 %".
    const std::uint64_t tenths = whole == 0 ? 0 : (part * 1000 + whole / 2) / whole;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " %";
}

// Period::record has no heading of its own and is headed like day.
std::string_view period_heading(Period period) {
    switch (period) {
    case Period::hour: return "Pro Stunde";
    case Period::week: return "Pro Woche";
    case Period::month: return "Pro Monat";
    case Period::record:
    case Period::day: break;
    }
    return "Pro Tag";
}

std::string_view period_column(Period period) {
    switch (period) {
    case Period::hour: return "Stunde";
    case Period::week: return "Woche";
    case Period::month: return "Monat";
    case Period::record:
    case Period::day: break;
    }
    return "Tag";
}

constexpr std::size_t label_width = 18;
constexpr std::size_t value_width = 14;
constexpr std::size_t count_width = 12;

// The columns are distance, clicks and keystrokes, in the same order as the headings written by
// write_summary and write_top_hours. The keystroke column is count_width + 5 wide to fit the
// 15-character heading "Tastenanschläge".
void write_activity_row(std::ostream& out, std::string_view label, const Activity& activity) {
    out << "  " << left(label, label_width) << right(distance_text(activity.distance_cm), value_width)
        << right(std::to_string(activity.clicks), count_width)
        << right(std::to_string(activity.keystrokes), count_width + 5) << '\n';
}

void write_top_keys(std::ostream& out, const UsageHistory& history) {
    std::vector<std::pair<std::uint64_t, int>> keys;
    std::uint64_t all_keys = 0;
    for (std::size_t i = 0; i < tracked_codes.size(); ++i) {
        const int code = tracked_codes[i];
        // Click codes are left out of both the ranking and the total, so the percentages are
        // shares of key presses only.
        if (counts_as_click(code)) continue;
        all_keys += history.presses[i];
        if (history.presses[i] > 0) keys.emplace_back(history.presses[i], code);
    }
    // Most presses first; equal counts in code order, so the output is stable.
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    out << "\nMeistbenutzte Tasten\n";
    if (keys.empty()) out << "  keine Tastendrücke\n";
    // Keys with no presses never enter the list, so fewer than summary_top_keys lines can appear.
    // all_keys is non-zero whenever a line is written.
    for (std::size_t i = 0; i < keys.size() && i < summary_top_keys; ++i) {
        out << right(std::to_string(i + 1), 4) << ". " << left(key_name(keys[i].second), label_width)
            << right(std::to_string(keys[i].first), count_width) << right(percent_text(keys[i].first, all_keys), 10)
            << '\n';
    }
}

void write_top_hours(std::ostream& out, const UsageHistory& history) {
    std::vector<int> hours;
    for (int hour = 0; hour < 24; ++hour) {
        // Only hours that hold at least one record are ranked.
        if (history.hours_of_day[static_cast<std::size_t>(hour)].records > 0) hours.push_back(hour);
    }
    const auto activity = [&history](int hour) {
        const Activity& a = history.hours_of_day[static_cast<std::size_t>(hour)];
        return a.keystrokes + a.clicks;
    };
    // Busier hours come first and distance breaks ties. stable_sort keeps hours equal in both
    // measures in ascending order, so the earlier hour is listed first.
    std::stable_sort(hours.begin(), hours.end(), [&](int a, int b) {
        if (activity(a) != activity(b)) return activity(a) > activity(b);
        return history.hours_of_day[static_cast<std::size_t>(a)].distance_cm >
               history.hours_of_day[static_cast<std::size_t>(b)].distance_cm;
    });
    out << "\nAktivste Stunden (Tastenanschläge und Mausklicks nach Tageszeit)\n";
    out << "  " << left("Uhrzeit", label_width) << right("Strecke", value_width) << right("Mausklicks", count_width)
        << right("Tastenanschläge", count_width + 5) << '\n';
    for (std::size_t i = 0; i < hours.size() && i < summary_top_hours; ++i) {
        const int hour = hours[i];
        char label[24];
        // hour + 1 makes the last hour read "23 bis 24 Uhr" rather than wrapping to 00.
        std::snprintf(label, sizeof label, "%02d bis %02d Uhr", hour, hour + 1);
        write_activity_row(out, label, history.hours_of_day[static_cast<std::size_t>(hour)]);
    }
}

}  // namespace

std::string distance_text(std::int64_t centimetres) {
    // Sums within 32 bits go to format_distance; values below the 32-bit minimum are clamped to it
    // and stay negative.
    if (centimetres <= std::numeric_limits<std::int32_t>::max()) {
        return format_distance(
            static_cast<std::int32_t>(std::max<std::int64_t>(centimetres, std::numeric_limits<std::int32_t>::min())));
    }
    // Larger sums are always shown in kilometres with three decimals cut off, not rounded. For
    // example, 5000000000 cm gives "50000" + "." + "000", that is "50000.000 km".
    const std::string s = std::to_string(centimetres);
    return s.substr(0, s.size() - 5) + "." + s.substr(s.size() - 5, 3) + " km";
}

void write_summary(std::ostream& out, std::string_view log_name, const UsageHistory& history) {
    out << "Pendolux-Statistik aus " << log_name << '\n';
    // first_time and last_time are dereferenced only after this return, so they must be set
    // whenever records is non-zero.
    if (history.total.records == 0) {
        out << "Keine Einträge im gewählten Zeitraum.\n";
        return;
    }
    out << "Zeitraum: " << german_date_time_text(*history.first_time) << " bis "
        << german_date_time_text(*history.last_time) << ", " << history.total.records
        << (history.total.records == 1 ? " Eintrag" : " Einträge") << "\n";

    out << "\nSumme\n";
    out << "  " << left("Strecke", label_width) << distance_text(history.total.distance_cm) << '\n';
    out << "  " << left("Mausklicks", label_width) << history.total.clicks << '\n';
    out << "  " << left("Tastenanschläge", label_width) << history.total.keystrokes << '\n';

    out << '\n' << period_heading(history.period) << '\n';
    out << "  " << left(period_column(history.period), label_width) << right("Strecke", value_width)
        << right("Mausklicks", count_width) << right("Tastenanschläge", count_width + 5) << '\n';
    // One row per entry of history.periods, labelled by the period's start.
    for (const auto& [start, activity] : history.periods) {
        write_activity_row(out, period_label(history.period, start), activity);
    }
    write_top_keys(out, history);
    write_top_hours(out, history);
}

}  // namespace pendolux::history
