/*
 * Answers the stats_system questions on POSIX: the program folder comes from the shared platform
 * layer, the report page goes under the XDG cache folder, and the page is handed to xdg-open,
 * which is looked up on PATH.
 */
#include <spawn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/platform.h"
#include "stats/stats_system.h"

extern char** environ;

namespace pendolux::stats {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// $NAME when it is an absolute path, else $HOME/fallback (XDG base directories).
std::string xdg_folder(const char* name, const char* fallback) {
    const std::string value = environment(name);
    // A relative or empty value falls back to HOME: XDG_CACHE_HOME=cache with HOME=/home/a gives
    // /home/a/.cache.
    if (!value.empty() && value.front() == '/') return value;
    const std::string home = environment("HOME");
    return home.empty() ? std::string{} : home + "/" + fallback;
}

}  // namespace

std::string executable_folder() { return platform::executable_folder(); }

std::string default_report_file() {
    const std::string cache = xdg_folder("XDG_CACHE_HOME", ".cache");
    if (cache.empty()) return {};
    std::error_code failure;
    std::filesystem::create_directories(cache + "/pendolux", failure);
    return failure ? std::string{} : cache + "/pendolux/pendolux-statistik.html";
}

bool open_in_browser(const std::string& file) {
    std::string command = "xdg-open";
    std::string argument = file;
    // posix_spawnp takes non-const char pointers, hence the mutable copies; the list must end with
    // nullptr.
    char* arguments[] = {command.data(), argument.data(), nullptr};
    pid_t child = 0;
    // The child is never waited for, so true means only that xdg-open started, not that a page
    // opened.
    return ::posix_spawnp(&child, "xdg-open", nullptr, nullptr, arguments, environ) == 0;
}

}  // namespace pendolux::stats
