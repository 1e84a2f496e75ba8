#include "core/app/command_line.h"

namespace pendolux {

bool asks_for_version(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        if (argv[i] != nullptr && std::string_view(argv[i]) == "--version") return true;
    return false;
}

std::string version_text(std::string_view version) { return "Pendolux " + std::string(version) + "\n"; }

}  // namespace pendolux
