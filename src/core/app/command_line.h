#pragma once
// The gadget's command line: "--help" (or "-h") and "--version" are answered
// without starting the gadget; any other argument is ignored, so a desktop
// entry or an autostart entry that passes something extra still starts it.
#include <string>
#include <string_view>

namespace pendolux {

enum class CommandLineAsks { start, help, version };

// The first of "--help"/"-h" and "--version" among the arguments (the program
// name left out) decides; without either the gadget starts.
CommandLineAsks command_line_asks(int argc, const char* const* argv);

// "Pendolux 1.0\n"
std::string version_text(std::string_view version);

}  // namespace pendolux
