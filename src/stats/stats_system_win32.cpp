/*
 * Windows answers for stats_system: the path of the running module, a file in the per-user data
 * folder from the platform files layer, and the shell's default handler for the page.
 */
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <string>

#include "platform/files.h"
#include "stats/stats_system.h"

namespace pendolux::stats {

std::string executable_folder() {
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    // Zero means failure, and a length of MAX_PATH means the path was cut short; both give empty.
    if (length == 0 || length >= MAX_PATH) return {};
    const std::string file(path, length);
    const std::size_t separator = file.find_last_of("\\/");
    return separator == std::string::npos ? std::string{} : file.substr(0, separator + 1);
}

std::string default_report_file() {
    const std::string data = platform::user_data_folder();
    if (data.empty()) return {};
    // Only the last folder level is created, and one that already exists is accepted.
    if (!::CreateDirectoryA(data.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) return {};
    return data + "pendolux-statistik.html";
}

bool open_in_browser(const std::string& file) {
    const auto result =
        reinterpret_cast<INT_PTR>(::ShellExecuteA(nullptr, "open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecute reports success with values above 32.
    return result > 32;
}

}  // namespace pendolux::stats
