// pendolux-stats: reads the gadget's log.dat back (summary, export, report).
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/app/record_place.h"
#include "core/history/export_writer.h"
#include "core/history/reader_notes.h"
#include "core/history/report_page.h"
#include "core/history/stats_options.h"
#include "core/history/summary_text.h"
#include "stats/console_output.h"
#include "stats/help_folders.h"
#include "stats/log_file_source.h"
#include "stats/out_file.h"
#include "stats/report_parts.h"
#include "stats/stats_system.h"

namespace {

using namespace pendolux;
using history::StatsCommand;

// Missing, unreadable or unwritable files give 1; bad arguments and a refused --out target give 2.
constexpr int exit_file_error = 1;
constexpr int exit_usage_error = 2;

int complain(const std::string& message, int code) {
    std::cerr << "pendolux-stats: " << message << '\n';
    return code;
}

// Where the gadget keeps log.dat, as the gadget decides it: beside the newest
// record first, then the other folders in the order the gadget looks at them.
std::vector<std::string> log_file_candidates() {
    // Folders are joined directly with log.dat, so each must end in a separator. With folders A,
    // B, C and newest B, the order is B/log.dat, A/log.dat, C/log.dat; the newest is skipped in
    // the loop so it is not listed twice.
    const std::vector<std::string> folders = record_folders(stats::executable_folder());
    const std::string newest = newest_record_folder(folders);
    std::vector<std::string> candidates;
    if (!newest.empty()) candidates.push_back(newest + "log.dat");
    for (const std::string& folder : folders)
        if (folder != newest) candidates.push_back(folder + "log.dat");
    return candidates;
}

std::string find_log_file() {
    for (const std::string& candidate : log_file_candidates()) {
        std::error_code failure;
        // With an error code, a candidate that cannot be checked counts as missing instead of
        // throwing. The first existing one wins; whether it is a regular file is checked later by
        // LogFile.
        if (std::filesystem::exists(candidate, failure)) return candidate;
    }
    return {};
}

std::string searched_places() {
    std::string places;
    // Builds the same list again, only to name every place in the not-found message.
    for (const std::string& candidate : log_file_candidates()) places += "\n  " + candidate;
    return places;
}

// False when the file held bytes but not one record: not a log.dat at all.
bool run(const history::StatsOptions& options, stats::LogFile& log, const std::string& log_path, std::ostream& out) {
    std::uint64_t bytes_read = 0;
    // Counts every byte handed to the reader, so the check at the end can tell an empty file from
    // one that held bytes but no record.
    history::LogReader reader([&bytes_read, source = log.source()](std::uint8_t* buffer, std::size_t capacity) {
        const std::size_t got = source(buffer, capacity);
        bytes_read += got;
        return got;
    });
    switch (options.command) {
    case StatsCommand::summary:
        history::write_summary(out, log_path, history::collect_history(reader, options.filter, options.period));
        break;
    case StatsCommand::export_rows:
        history::write_export(out, reader, options.format, options.period, options.filter, options.csv_separator);
        break;
    case StatsCommand::report:
        // The report is always collected by day, whatever period the options name.
        history::write_report(out, stats::report_parts(), log_path,
                              history::collect_history(reader, options.filter, history::Period::day));
        break;
    case StatsCommand::help:
    case StatsCommand::version: break;
    }
    // Notes go to standard error, so exported rows on standard output stay clean for a pipe.
    for (const std::string& note : history::reader_notes(reader, log_path)) std::cerr << note << '\n';
    // Example: 100 bytes read and all 100 skipped makes unread equal to bytes_read, so the result
    // is false. An empty file gives true and draws no complaint.
    const std::uint64_t unread = reader.skipped_bytes() + (reader.unfinished() ? reader.unfinished()->size : 0);
    return bytes_read == 0 || unread < bytes_read;
}

std::string no_record_found(const std::string& log_path) {
    return "in " + log_path + " steht kein einziger Eintrag; ist das eine log.dat von Pendolux?";
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // The console buffers must be in place before the first write, which here is the usage error
    // just below.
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

    // A path given with --log skips the search entirely.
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
    // A report always goes to a file; without --out it goes to the default report file.
    if (options.command == StatsCommand::report && options.out_file.empty()) {
        options.out_file = stats::default_report_file();
        if (options.out_file.empty())
            return complain("kein Ordner für den Bericht; bitte --out DATEI.html angeben", exit_file_error);
    }

    // The log is opened before any output file, so a missing log never leaves a new file behind.
    stats::LogFile log(log_path);
    if (!log.error().empty()) return complain(log.error(), exit_file_error);
    if (options.out_file.empty()) {
        const bool found = run(options, log, log_path, std::cout);
        // Cleared first, so a failed flush that sets no errno reads as a plain write error.
        errno = 0;
        std::cout.flush();
        if (!std::cout) {
            return complain("Fehler beim Schreiben auf die Standardausgabe: " + stats::write_error_reason(errno),
                            exit_file_error);
        }
        // Whatever was written still stays on standard output; only the exit code and the message
        // tell that no record was found.
        return found ? 0 : complain(no_record_found(log_path), exit_file_error);
    }
    // Checked before OutFile creates its new file, so a refused target leaves nothing on disk.
    if (const std::string refusal = stats::out_refusal(options.out_file, log_path); !refusal.empty())
        return complain(refusal, exit_usage_error);
    stats::OutFile file(options.out_file);
    if (!file.error().empty()) return complain(file.error(), exit_file_error);
    // Nothing is put in place of the target when the log holds no record.
    if (!run(options, log, log_path, file.stream())) return complain(no_record_found(log_path), exit_file_error);
    if (const std::string error = file.commit(); !error.empty()) return complain(error, exit_file_error);
    if (options.open) {
        std::error_code failure;
        // The browser gets an absolute path, so a relative --out does not depend on the browser's
        // working directory.
        const std::filesystem::path page = std::filesystem::absolute(options.out_file, failure);
        if (failure || !stats::open_in_browser(page.string())) {
            return complain("der Browser ließ sich nicht starten; der Bericht liegt in " + options.out_file,
                            exit_file_error);
        }
        std::cerr << "Bericht: " << options.out_file << '\n';
    }
    return 0;
}
