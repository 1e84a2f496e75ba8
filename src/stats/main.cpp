// pendolux-stats: reads the gadget's log.dat back (summary, export, report).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "core/history/export_writer.h"
#include "core/history/reader_notes.h"
#include "core/history/report_page.h"
#include "core/history/stats_options.h"
#include "core/history/summary_text.h"
#include "stats/console_output.h"
#include "stats/help_folders.h"
#include "stats/log_file_source.h"
#include "stats/report_parts.h"
#include "stats/stats_system.h"

namespace {

using namespace pendolux;
using history::StatsCommand;

constexpr int exit_file_error = 1;
constexpr int exit_usage_error = 2;

int complain(const std::string& message, int code) {
    std::cerr << "pendolux-stats: " << message << '\n';
    return code;
}

std::string find_log_file() {
    for (const std::string& candidate : stats::log_file_candidates()) {
        std::error_code failure;
        if (std::filesystem::exists(candidate, failure)) return candidate;
    }
    return {};
}

std::string searched_places() {
    std::string places;
    for (const std::string& candidate : stats::log_file_candidates()) places += "\n  " + candidate;
    return places;
}

void run(const history::StatsOptions& options, stats::LogFile& log, const std::string& log_path, std::ostream& out) {
    history::LogReader reader(log.source());
    switch (options.command) {
    case StatsCommand::summary:
        history::write_summary(out, log_path, history::collect_history(reader, options.filter, options.period));
        break;
    case StatsCommand::export_rows:
        history::write_export(out, reader, options.format, options.period, options.filter, options.csv_separator);
        break;
    case StatsCommand::report:
        history::write_report(out, stats::report_parts(), log_path,
                              history::collect_history(reader, options.filter, history::Period::day));
        break;
    case StatsCommand::help:
    case StatsCommand::version: break;
    }
    for (const std::string& note : history::reader_notes(reader, log_path)) std::cerr << note << '\n';
}

bool same_file(const std::string& a, const std::string& b) {
    std::error_code failure;
    return std::filesystem::equivalent(a, b, failure) && !failure;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    stats::prepare_console_output();
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const history::ParsedArguments parsed = history::parse_stats_arguments(arguments);
    if (!parsed.options) {
        return complain(parsed.error + "\nHilfe: pendolux-stats --help", exit_usage_error);
    }
    history::StatsOptions options = *parsed.options;
    if (options.command == StatsCommand::help) {
        std::cout << history::stats_help_text(stats::help_folders);
        return 0;
    }
    if (options.command == StatsCommand::version) {
        std::cout << history::stats_version_text(PENDOLUX_VERSION);
        return 0;
    }

    std::string log_path = options.log_file;
    if (log_path.empty()) {
        log_path = find_log_file();
        if (log_path.empty()) {
            return complain("keine log.dat gefunden. Gesucht in:" + searched_places() +
                                "\nIst in Pendolux die Protokollierung eingeschaltet? Eine andere Datei "
                                "liest --log DATEI.",
                            exit_file_error);
        }
    }
    if (options.command == StatsCommand::report && options.out_file.empty()) {
        options.out_file = stats::default_report_file();
        if (options.out_file.empty()) return complain("kein Ordner für den Bericht; bitte --out DATEI.html angeben", exit_file_error);
    }

    stats::LogFile log(log_path);
    if (!log.error().empty()) return complain(log.error(), exit_file_error);
    if (options.out_file.empty()) {
        run(options, log, log_path, std::cout);
        std::cout.flush();
        if (!std::cout) return complain("Fehler beim Schreiben auf die Standardausgabe", exit_file_error);
        return 0;
    }
    if (same_file(options.out_file, log_path)) {
        return complain("--out nennt die gelesene Datei selbst; sie bleibt unverändert", exit_usage_error);
    }
    std::ofstream file(options.out_file, std::ios::binary | std::ios::trunc);
    if (!file) return complain(options.out_file + " kann nicht geschrieben werden", exit_file_error);
    run(options, log, log_path, file);
    file.close();
    if (!file) return complain("Fehler beim Schreiben von " + options.out_file, exit_file_error);
    if (options.open) {
        std::error_code failure;
        const std::filesystem::path page = std::filesystem::absolute(options.out_file, failure);
        if (failure || !stats::open_in_browser(page.string())) {
            return complain("der Browser ließ sich nicht starten; der Bericht liegt in " + options.out_file,
                            exit_file_error);
        }
        std::cerr << "Bericht: " << options.out_file << '\n';
    }
    return 0;
}
