// The data folder's facts on Windows: creating folders,
// whether one can be written, and the one-instance lock.
#include <windows.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "platform/platform.h"

namespace pendolux::platform {
bool make_folders(const std::string& folder) {
    if (folder.empty()) return false;
    // Each level in turn; drive roots and "\\server\share" exist or do not.
    for (std::size_t at = folder.find_first_of("\\/", 3); at != std::string::npos;
         at = folder.find_first_of("\\/", at + 1)) {
        const std::string level = folder.substr(0, at);
        if (!::CreateDirectoryA(level.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS &&
            ::GetLastError() != ERROR_ACCESS_DENIED)
            return false;
    }
    ::CreateDirectoryA(folder.c_str(), nullptr);
    const DWORD attributes = ::GetFileAttributesA(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool folder_writable(const std::string& folder) {
    if (folder.empty()) return false;
    char name[MAX_PATH] = {};
    if (::GetTempFileNameA(folder.c_str(), "pdx", 0, name) == 0) return false;
    // Deleted with its handle, whatever happens to us meanwhile.
    const HANDLE probe = ::CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (probe == INVALID_HANDLE_VALUE) {
        ::DeleteFileA(name);
        return false;
    }
    // A record-sized write, so a full disk shows as well as a read-only one.
    const std::array<char, 512> block{};
    DWORD written = 0;
    const bool ok = ::WriteFile(probe, block.data(), static_cast<DWORD>(block.size()), &written, nullptr) &&
                    written == block.size() && ::FlushFileBuffers(probe);
    ::CloseHandle(probe);
    return ok;
}

bool lock_folder(const std::string& folder) {
    // A named mutex per folder, held until the process ends. Windows paths
    // ignore case, and a mutex name may not hold a backslash: the name is a
    // hash of the full path in lower case.
    char full[MAX_PATH * 4] = {};
    const DWORD length = ::GetFullPathNameA(folder.c_str(), sizeof full, full, nullptr);
    std::string path = length > 0 && length < sizeof full ? std::string(full, length) : folder;
    while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : path) {
        const char folded = c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        hash = (hash ^ static_cast<unsigned char>(folded)) * 1099511628211ull;
    }
    char name[64];
    std::snprintf(name, sizeof name, "Local\\Pendolux-%016llx", static_cast<unsigned long long>(hash));
    const HANDLE mutex = ::CreateMutexA(nullptr, FALSE, name);
    if (mutex == nullptr) return true;  // nothing to lock with: run anyway
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(mutex);
        return false;
    }
    return true;  // the handle stays open for the life of the process
}

}  // namespace pendolux::platform
