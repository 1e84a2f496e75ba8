/*
 * Parses the pendolux-stats command line into StatsOptions in one pass, then checks that the
 * options fit the chosen command. It also builds the German help and version texts. Any error
 * returns a German message and no options. A value option takes its value after "=" or as the next
 * argument, and exactly one command word is accepted anywhere among the options.
 */
#include "core/history/stats_options.h"

namespace pendolux::history {
namespace {

// The caller recognises a failure by the missing options.
ParsedArguments failure(std::string message) { return {std::nullopt, std::move(message)}; }

// All fields keep their defaults except the command; used for help and version.
ParsedArguments just(StatsCommand command) {
    StatsOptions options;
    options.command = command;
    return {options, {}};
}

}  // namespace

ParsedArguments parse_stats_arguments(const std::vector<std::string_view>& arguments) {
    StatsOptions options;
    std::optional<StatsCommand> command;
    bool format_given = false;
    bool period_given = false;
    bool separator_given = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // Arguments before this one are already parsed, so an invalid one there still fails first;
        // arguments after it are never looked at.
        if (argument == "--help" || argument == "-h") return just(StatsCommand::help);
        if (argument == "--version") return just(StatsCommand::version);
        // --open is the only flag without a value, so it is handled before the value options.
        if (argument == "--open") {
            options.open = true;
            continue;
        }
        // "--by=woche" splits into name "--by" and value "woche", while "--by woche" takes the
        // next argument.
        if (argument.starts_with("--")) {
            std::string_view name = argument;
            std::optional<std::string_view> value;
            if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
                name = argument.substr(0, equals);
                value = argument.substr(equals + 1);
            }
            const bool takes_value = name == "--log" || name == "--from" || name == "--to" || name == "--by" ||
                                     name == "--format" || name == "--out" || name == "--trennzeichen";
            if (!takes_value) return failure("unbekannte Option: " + std::string(argument));
            if (!value) {
                // The next argument is taken as the value even if it starts with "--", so "--out
                // --open" names an output file "--open".
                if (i + 1 >= arguments.size()) return failure(std::string(name) + " braucht einen Wert");
                value = arguments[++i];
            }
            // Catches both "--log=" and an empty following argument.
            if (value->empty()) return failure(std::string(name) + " braucht einen Wert");
            if (name == "--log") {
                options.log_file = *value;
            } else if (name == "--trennzeichen") {
                if (*value == "komma" || *value == ",") {
                    options.csv_separator = ',';
                } else if (*value == "semikolon" || *value == ";") {
                    options.csv_separator = ';';
                } else {
                    return failure("ungültiges Trennzeichen: " + std::string(*value) + " (komma oder semikolon)");
                }
                separator_given = true;
            } else if (name == "--out") {
                options.out_file = *value;
            } else if (name == "--from" || name == "--to") {
                const bool is_to = name == "--to";
                // For --to, end_of_day makes a bare date cover its whole day: "--to 2026-12-07"
                // ends at that day's last second.
                const auto time = parse_date_argument(*value, is_to);
                if (!time) {
                    return failure("ungültiges Datum für " + std::string(name) + ": " + std::string(*value) +
                                   " (JJJJ-MM-TT oder TT.MM.JJJJ, wahlweise mit Uhrzeit HH:MM)");
                }
                (is_to ? options.filter.to : options.filter.from) = *time;
            } else if (name == "--by") {
                const auto period = parse_period(*value);
                if (!period) {
                    return failure("ungültiger Zeitraum für --by: " + std::string(*value) +
                                   " (stunde, tag, woche oder monat)");
                }
                options.period = *period;
                period_given = true;
            } else {
                // Only --format reaches this branch, since takes_value admits no other name.
                if (*value == "csv") {
                    options.format = ExportFormat::csv;
                } else if (*value == "json") {
                    options.format = ExportFormat::json;
                } else {
                    return failure("ungültiges Format: " + std::string(*value) + " (csv oder json)");
                }
                format_given = true;
            }
            continue;
        }
        // A second bare word is an error even if it is a valid command name.
        if (command) return failure("überzähliges Argument: " + std::string(argument));
        if (argument == "summary") {
            command = StatsCommand::summary;
        } else if (argument == "export") {
            command = StatsCommand::export_rows;
        } else if (argument == "report") {
            command = StatsCommand::report;
        } else {
            return failure("unbekannter Befehl: " + std::string(argument));
        }
    }
    if (!command) return failure("kein Befehl angegeben (summary, export oder report)");
    options.command = *command;
    // The order check runs only when both bounds are given, and equal bounds pass.
    if (options.filter.from && options.filter.to && *options.filter.from > *options.filter.to) {
        return failure("--from liegt nach --to");
    }
    // These checks follow the loop because options may come before the command word, as in "--open
    // report".
    if (options.open && options.command != StatsCommand::report) return failure("--open gilt nur für report");
    if (format_given && options.command != StatsCommand::export_rows) return failure("--format gilt nur für export");
    // --trennzeichen is rejected with json or any other command, even when its value is the
    // default ','.
    if (separator_given && (options.command != StatsCommand::export_rows || options.format != ExportFormat::csv)) {
        return failure("--trennzeichen gilt nur für export --format csv");
    }
    if (options.command == StatsCommand::export_rows) {
        if (!format_given) return failure("export braucht --format csv oder --format json");
        // Export defaults to one row per record, not to the day that StatsOptions starts with;
        // summary keeps day unless --by is given.
        if (!period_given) options.period = Period::record;
    }
    if (options.command == StatsCommand::report) {
        if (period_given) return failure("--by gilt nicht für report");
        // Without --out, a report is accepted only together with --open.
        if (options.out_file.empty() && !options.open) return failure("report braucht --out DATEI.html");
    }
    return {options, {}};
}

std::string stats_help_text(const HelpFolders& folders) {
    std::string text = R"(Aufruf: pendolux-stats [OPTIONEN] BEFEHL

Wertet das Nutzungsprotokoll log.dat von Pendolux aus: Strecke, Mausklicks
und Tastenanschläge pro Minute, wie Pendolux sie bei eingeschalteter
Protokollierung schreibt. Die Datei wird nur gelesen.

Befehle:
  summary                 Summen, eine Tabelle pro Tag (oder --by), die
                          meistbenutzten Tasten und die aktivsten Stunden
  export --format csv|json [--trennzeichen semikolon]
                          eine Zeile (CSV) oder ein Objekt (JSON) pro Eintrag,
                          mit --by pro Zeitraum; Spalten: time, distance_cm,
                          keystrokes, clicks, vk_<Code> für jede Taste
  report --out DATEI.html [--open]
                          HTML-Bericht mit Diagrammen pro Tag und Tageszeit und
                          einer Tastatur-Heatmap; --open zeigt ihn im Browser
                          (ohne --out in @REPORT@)

Optionen:
  --log DATEI             diese Datei lesen statt log.dat (gesucht im Ordner
                          des Programms, dann in @DATA@)
  --from DATUM            nur Einträge ab DATUM (JJJJ-MM-TT oder TT.MM.JJJJ,
                          wahlweise mit Uhrzeit HH:MM)
  --to DATUM              nur Einträge bis DATUM, ein Tag ohne Uhrzeit zählt ganz
  --by ZEITRAUM           stunde, tag, woche oder monat (auch hour, day, week, month)
  --trennzeichen ZEICHEN   komma (Vorgabe) oder semikolon zwischen den Feldern
                          der CSV-Ausgabe; ein deutsches Excel erwartet das
                          Semikolon
  --out DATEI             in DATEI schreiben statt auf die Standardausgabe
  -h, --help              diese Hilfe zeigen
  --version               die Version zeigen

Zeiten sind die Ortszeit, zu der Pendolux die Einträge schrieb.
Rückgabewerte: 0 erfolgreich, 1 Datei nicht lesbar oder schreibbar,
2 falscher Aufruf.
)";
    // Replaces the first occurrence of each mark; both marks occur exactly once in the text above.
    const auto put = [&text](std::string_view mark, std::string_view name) {
        text.replace(text.find(mark), mark.size(), name);
    };
    put("@DATA@", folders.data);
    put("@REPORT@", folders.report);
    return text;
}

// Ends with a newline, so it can be printed as it is.
std::string stats_version_text(std::string_view version) { return "pendolux-stats " + std::string(version) + "\n"; }

}  // namespace pendolux::history
