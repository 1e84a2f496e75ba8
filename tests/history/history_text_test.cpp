// Calendar, texts and the command line of pendolux-stats, as tables.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/history/log_time.h"
#include "core/history/report_page.h"
#include "core/history/stats_options.h"
#include "core/history/summary_text.h"
#include "core/history/tracked_keys.h"
#include "core/records/civil_seconds.h"

namespace pendolux::history {
namespace {

std::int64_t at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return wide_local_seconds({year, month, day, hour, minute, second});
}

TEST(LogTime, PeriodsAndTheirLabels) {
    struct Row {
        Period period;
        std::int64_t time;
        std::int64_t start;
        std::int64_t next;
        const char* label;
    };
    const Row rows[] = {
        {Period::hour, at(2026, 12, 7, 14, 59, 59), at(2026, 12, 7, 14), at(2026, 12, 7, 15), "07.12.2026 14 Uhr"},
        {Period::day, at(2026, 12, 31, 23, 59), at(2026, 12, 31), at(2027, 1, 1), "31.12.2026"},
        // 2026 begins on a Thursday and so has a week 53; 2027-01-03 still belongs to it.
        {Period::week, at(2027, 1, 3, 12), at(2026, 12, 28), at(2027, 1, 4), "KW 53/2026"},
        {Period::week, at(2026, 12, 7), at(2026, 12, 7), at(2026, 12, 14), "KW 50/2026"},
        {Period::month, at(2026, 12, 15), at(2026, 12, 1), at(2027, 1, 1), "12/2026"},
        {Period::month, at(2028, 2, 29, 8), at(2028, 2, 1), at(2028, 3, 1), "02/2028"},
        {Period::day, std::int64_t{INT32_MAX} + 1, at(2038, 1, 19), at(2038, 1, 20), "19.01.2038"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(period_start(row.period, row.time), row.start);
        EXPECT_EQ(next_period_start(row.period, row.start), row.next);
        EXPECT_EQ(period_label(row.period, row.start), row.label);
    }
    EXPECT_EQ(iso_text(at(2026, 12, 7, 9, 5, 3)), "2026-12-07T09:05:03");
}

TEST(LogTime, DateArguments) {
    struct Row {
        const char* text;
        bool end_of_day;
        std::optional<std::int64_t> expected;
    };
    const Row rows[] = {
        {"2026-12-07", false, at(2026, 12, 7)},
        {"2026-12-07", true, at(2026, 12, 7, 23, 59, 59)},
        {"07.12.2026", false, at(2026, 12, 7)},
        {"2026-12-07T14:05", true, at(2026, 12, 7, 14, 5)},
        {"07.12.2026 14:05:30", false, at(2026, 12, 7, 14, 5, 30)},
        {"2026-02-29", false, std::nullopt},
        {"2026-13-01", false, std::nullopt},
        {"2026-12-07T24:00", false, std::nullopt},
        {"2026-12-7", false, std::nullopt},
        {"gestern", false, std::nullopt},
        {"", false, std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(parse_date_argument(row.text, row.end_of_day), row.expected) << row.text;
}

TEST(SummaryText, DistanceAsTheGadgetShowsIt) {
    EXPECT_EQ(distance_text(99), "99 cm");
    EXPECT_EQ(distance_text(512), "5.12 m");
    EXPECT_EQ(distance_text(2147483647), "21474.836 km");
    EXPECT_EQ(distance_text(2147483648LL * 3), "64424.509 km");  // a sum beyond 32 bits
}

TEST(TrackedKeys, KeystrokesAndClicksByTheSamplersRules) {
    for (const int code : {1, 2, 4}) EXPECT_TRUE(counts_as_click(code)) << code;
    for (const int code : {160, 162, 164, 165, 1, 5, 17, 3, 161}) EXPECT_FALSE(counts_as_keystroke(code)) << code;
    for (const int code : {16, 163, 65, 13, 226}) EXPECT_TRUE(counts_as_keystroke(code)) << code;
    EXPECT_EQ(key_name(32), "Leertaste");
    EXPECT_EQ(key_name(17), "");
}

ParsedArguments parse(std::vector<std::string_view> arguments) { return parse_stats_arguments(arguments); }

TEST(StatsOptions, CommandsAndTheirOptions) {
    const auto summary =
        parse({"--log", "x.dat", "summary", "--by=woche", "--from", "2026-12-01", "--to", "07.12.2026"});
    ASSERT_TRUE(summary.options) << summary.error;
    EXPECT_EQ(summary.options->command, StatsCommand::summary);
    EXPECT_EQ(summary.options->log_file, "x.dat");
    EXPECT_EQ(summary.options->period, Period::week);
    EXPECT_EQ(summary.options->filter.to, at(2026, 12, 7, 23, 59, 59));

    const auto rows = parse({"export", "--format", "json"});
    ASSERT_TRUE(rows.options);
    EXPECT_EQ(rows.options->period, Period::record);
    EXPECT_EQ(rows.options->format, ExportFormat::json);

    const auto report = parse({"report", "--open"});
    ASSERT_TRUE(report.options);
    EXPECT_TRUE(report.options->open);
    EXPECT_TRUE(report.options->out_file.empty());

    EXPECT_EQ(parse({"summary", "--help"}).options->command, StatsCommand::help);
    EXPECT_EQ(parse({"--version"}).options->command, StatsCommand::version);
}

TEST(StatsOptions, MistakesAreNamed) {
    const std::vector<std::pair<std::vector<std::string_view>, const char*>> rows = {
        {{}, "kein Befehl"},
        {{"sumary"}, "unbekannter Befehl: sumary"},
        {{"summary", "--verbose"}, "unbekannte Option: --verbose"},
        {{"summary", "--log"}, "--log braucht einen Wert"},
        {{"summary", "--log="}, "--log braucht einen Wert"},
        {{"summary", "export"}, "überzähliges Argument: export"},
        {{"summary", "--by", "jahr"}, "ungültiger Zeitraum für --by: jahr"},
        {{"summary", "--from", "2026-12-08", "--to", "2026-12-07"}, "--from liegt nach --to"},
        {{"export"}, "export braucht --format"},
        {{"export", "--format", "xml"}, "ungültiges Format: xml"},
        {{"summary", "--format", "csv"}, "--format gilt nur für export"},
        {{"report"}, "report braucht --out"},
        {{"report", "--out", "a.html", "--by", "tag"}, "--by gilt nicht für report"},
        {{"summary", "--open"}, "--open gilt nur für report"},
    };
    for (const auto& [arguments, message] : rows) {
        const ParsedArguments parsed = parse(arguments);
        EXPECT_FALSE(parsed.options) << message;
        EXPECT_NE(parsed.error.find(message), std::string::npos) << parsed.error;
    }
}

// The page is filled from its template alone: a log path holding markers (or
// the markers' text in any part) lands in the page as it is.
TEST(ReportPage, MarkersInTheFilledInTextStayText) {
    const ReportParts parts{
        "<style>{{STYLE}}</style><!--{{LICENCES}}-->{{LIBRARIES}}<data>{{DATA}}</data>"
        "<script>{{SCRIPT}}</script>{{NOT_A_MARKER}}",
        "css{{SCRIPT}}", "lib{{DATA}}", "lic", "js"};
    for (const char* path : {"/home/a/log.dat", "/tmp/{{SCRIPT}}/{{DATA}}/log.dat", "{{LIBRARIES}}"}) {
        SCOPED_TRACE(path);
        std::ostringstream page;
        write_report(page, parts, path, UsageHistory{});
        const std::string expected = "<style>css{{SCRIPT}}</style><!--lic-->lib{{DATA}}<data>" +
                                     report_data_json(path, UsageHistory{}) +
                                     "</data><script>js</script>{{NOT_A_MARKER}}";
        EXPECT_EQ(page.str(), expected);
    }
}

}  // namespace
}  // namespace pendolux::history
