/*
 * Scans the arguments for the help and version requests and builds the version line; no argument
 * is ever rejected.
 */
#include "core/app/command_line.h"

namespace pendolux {

CommandLineAsks command_line_asks(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        // A null entry is skipped rather than read.
        if (argv[i] == nullptr) continue;
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") return CommandLineAsks::help;
        if (argument == "--version") return CommandLineAsks::version;
    }
    return CommandLineAsks::start;
}

std::string version_text(std::string_view version) { return "Pendolux " + std::string(version) + "\n"; }

}  // namespace pendolux
