#pragma once
// The gadget's command line: "--version" is the one argument it reads; any
// other is ignored, so a desktop entry or an autostart entry that passes
// something extra still starts it.
#include <string>
#include <string_view>

namespace pendolux {

// True when one of the arguments (the program name left out) is "--version".
bool asks_for_version(int argc, const char* const* argv);

// "Pendolux 1.0\n"
std::string version_text(std::string_view version);

}  // namespace pendolux
