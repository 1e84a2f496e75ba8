#include "platform/posix/home_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/files.h"

namespace pendolux::platform {
namespace {

std::string with_slash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    return folder;
}

std::string password_database_home() {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 4096);
    struct passwd entry {};
    struct passwd* found = nullptr;
    int error = 0;
    while ((error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (error != 0 || found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') return {};
    return found->pw_dir;
}

}  // namespace

namespace posix {

std::string home_folder() {
    // A set but empty or relative HOME is no home: nothing is guessed in its place.
    if (const char* home = std::getenv("HOME")) return home[0] == '/' ? std::string(home) : std::string();
    return password_database_home();
}

}  // namespace posix

std::string user_data_folder() {
    // Relative values are invalid by the XDG base directory rules and are ignored.
    const char* data_home = std::getenv("XDG_DATA_HOME");
    if (data_home != nullptr && data_home[0] == '/') return with_slash(data_home) + "pendolux/";
    const std::string home = posix::home_folder();
    if (home.empty()) return {};
    return with_slash(home) + ".local/share/pendolux/";
}

}  // namespace pendolux::platform
