// The program's own file and folder, and the local clock.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/platform.h"

namespace pendolux::platform {

std::string program_file() {
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return std::string(buffer.data(), length);
        if (buffer.size() >= 32768) return {};
        buffer.resize(buffer.size() * 2);  // cut off: try again with more room
    }
}

std::string executable_folder() {
    const std::string file = program_file();
    const std::size_t separator = file.find_last_of("\\/");
    // Never the working directory in its place: that would be another program's files.
    return separator == std::string::npos ? std::string() : file.substr(0, separator + 1);
}

LocalTime local_time() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

}  // namespace pendolux::platform
