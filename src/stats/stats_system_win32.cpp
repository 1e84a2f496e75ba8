#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>

#include "stats/stats_system.h"

namespace pendolux::stats {
namespace {

// %LOCALAPPDATA%\Pendolux, from the shell, where an installed gadget keeps its files.
std::string user_data_folder() {
    char local[MAX_PATH] = {};
    if (::SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, local) != S_OK || local[0] == 0)
        return {};
    return std::string(local) + "\\Pendolux";
}

std::string program_folder() {
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    const std::string file(path, length);
    const std::size_t separator = file.find_last_of("\\/");
    return separator == std::string::npos ? std::string{} : file.substr(0, separator);
}

}  // namespace

std::vector<std::string> log_file_candidates() {
    std::vector<std::string> candidates;
    if (const std::string folder = program_folder(); !folder.empty()) candidates.push_back(folder + "\\log.dat");
    if (const std::string data = user_data_folder(); !data.empty()) candidates.push_back(data + "\\log.dat");
    return candidates;
}

std::string default_report_file() {
    const std::string data = user_data_folder();
    if (data.empty()) return {};
    if (!::CreateDirectoryA(data.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) return {};
    return data + "\\pendolux-statistik.html";
}

bool open_in_browser(const std::string& file) {
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteA(nullptr, "open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

}  // namespace pendolux::stats
