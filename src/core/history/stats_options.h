#pragma once
// The command line of pendolux-stats.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/history/export_writer.h"
#include "core/history/log_time.h"
#include "core/history/usage_history.h"

namespace pendolux::history {

enum class StatsCommand { summary, export_rows, report, help, version };

struct StatsOptions {
    StatsCommand command = StatsCommand::help;
    std::string log_file;  // empty: look where the gadget keeps log.dat
    TimeFilter filter;
    // summary: the table's period (day unless --by); export: per record unless --by.
    Period period = Period::day;
    ExportFormat format = ExportFormat::csv;
    char csv_separator = ',';  // between CSV fields (--trennzeichen)
    std::string out_file;      // empty: standard output (report: only with --open)
    bool open = false;
};

struct ParsedArguments {
    std::optional<StatsOptions> options;
    std::string error;  // German, for standard error, when options is empty
};

ParsedArguments parse_stats_arguments(const std::vector<std::string_view>& arguments);

// How the help names the folders of the system it runs on.
struct HelpFolders {
    std::string_view data;    // where an installed gadget keeps log.dat
    std::string_view report;  // where `report --open` without --out writes
};
std::string stats_help_text(const HelpFolders& folders);
std::string stats_version_text(std::string_view version);

}  // namespace pendolux::history
