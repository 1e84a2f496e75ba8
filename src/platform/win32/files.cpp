// Files and folders on Windows: narrow (ANSI) paths, binary handles, and the
// share-read-only mode the program opens its own files with.
#include <windows.h>

#include <algorithm>
#include <cctype>

#include "platform/files.h"

namespace pendolux::platform {
namespace {

HANDLE native(const File& file) { return reinterpret_cast<HANDLE>(file.handle()); }

thread_local WriteFailure last_failure = WriteFailure::none;

// Notes why the call failed, from the system's error code; false for the
// caller to pass on.
bool failed(DWORD error) {
    switch (error) {
    case ERROR_WRITE_PROTECT: last_failure = WriteFailure::read_only; break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: last_failure = WriteFailure::disk_full; break;
    case ERROR_ACCESS_DENIED: last_failure = WriteFailure::no_permission; break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: last_failure = WriteFailure::busy; break;
    default: last_failure = WriteFailure::other; break;
    }
    return false;
}

File failed_open(DWORD error) {
    failed(error);
    return {};
}

std::intptr_t handle_value(HANDLE handle) { return reinterpret_cast<std::intptr_t>(handle); }

// Whatever the path names, only a file on a disk is kept open: CreateFileA
// also opens devices ("COM1", "CON") and pipes.
File open_regular(const std::string& path, DWORD access, DWORD share, DWORD disposition) {
    if (path.empty()) return failed_open(ERROR_FILE_NOT_FOUND);
    const HANDLE handle =
        ::CreateFileA(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return failed_open(::GetLastError());
    File file(handle_value(handle));
    if (::GetFileType(handle) != FILE_TYPE_DISK) return failed_open(ERROR_INVALID_FUNCTION);
    return file;
}

bool write_all(HANDLE handle, const std::uint8_t* bytes, std::size_t size) {
    while (size > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(handle, bytes, chunk, &written, nullptr)) return failed(::GetLastError());
        if (written == 0) return failed(ERROR_DISK_FULL);
        bytes += written;
        size -= written;
    }
    return true;
}

bool seek(HANDLE handle, std::int64_t offset) {
    LARGE_INTEGER to;
    to.QuadPart = offset;
    return ::SetFilePointerEx(handle, to, nullptr, FILE_BEGIN) != 0 || failed(::GetLastError());
}

bool ends_with_ignoring_case(std::string_view name, std::string_view suffix) {
    if (name.size() < suffix.size()) return false;
    return std::equal(
        suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
}

}  // namespace

WriteFailure last_write_failure() { return last_failure; }

void File::close() {
    if (handle_ == no_handle) return;
    ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = no_handle;
}

File open_for_reading(const std::string& path) {
    // Others may go on writing: a save must not fail because someone reads.
    return open_regular(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
}

File open_for_update(const std::string& path) {
    return open_regular(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS);
}

File create_for_writing(const std::string& path) {
    // Emptied only once it is known to be a file on a disk.
    File file = open_regular(path, GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS);
    if (file && !::SetEndOfFile(native(file))) return failed_open(::GetLastError());
    return file;
}

std::size_t read_from(File& file, void* data, std::size_t size) {
    auto* bytes = static_cast<std::uint8_t*>(data);
    std::size_t filled = 0;
    while (file && filled < size) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - filled, 1u << 30));
        DWORD got = 0;
        if (!::ReadFile(native(file), bytes + filled, chunk, &got, nullptr) || got == 0) break;
        filled += got;
    }
    return filled;
}

bool write_to(File& file, const void* data, std::size_t size) {
    return file ? write_all(native(file), static_cast<const std::uint8_t*>(data), size) : failed(ERROR_INVALID_HANDLE);
}

bool write_at(File& file, std::int64_t offset, const void* data, std::size_t size) {
    if (!file) return failed(ERROR_INVALID_HANDLE);
    return seek(native(file), offset) && write_all(native(file), static_cast<const std::uint8_t*>(data), size);
}

bool append_whole(File& file, const void* data, std::size_t size) {
    LARGE_INTEGER end;
    if (!file) return failed(ERROR_INVALID_HANDLE);
    if (!::GetFileSizeEx(native(file), &end)) return failed(::GetLastError());
    if (!seek(native(file), end.QuadPart)) return false;
    if (write_all(native(file), static_cast<const std::uint8_t*>(data), size)) return true;
    const WriteFailure why = last_failure;
    if (seek(native(file), end.QuadPart)) ::SetEndOfFile(native(file));
    last_failure = why;
    return false;
}

bool flush_to_disk(File& file) {
    if (!file) return failed(ERROR_INVALID_HANDLE);
    return ::FlushFileBuffers(native(file)) != 0 || failed(::GetLastError());
}

std::optional<std::int64_t> file_size(File& file) {
    LARGE_INTEGER size;
    if (!file || !::GetFileSizeEx(native(file), &size)) return std::nullopt;
    return static_cast<std::int64_t>(size.QuadPart);
}

bool same_file(const std::string& a, const std::string& b) {
    auto identity = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
        // No access asked for: only the file's identity is read.
        const HANDLE handle = ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return false;
        const bool known = ::GetFileInformationByHandle(handle, &info) != 0;
        ::CloseHandle(handle);
        return known;
    };
    BY_HANDLE_FILE_INFORMATION first{}, second{};
    return !a.empty() && !b.empty() && identity(a, first) && identity(b, second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber && first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

std::optional<std::vector<std::string>> list_folder(const std::string& folder, std::string_view suffix) {
    std::string pattern = folder;
    if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/') pattern.push_back('\\');
    pattern.push_back('*');
    pattern.append(suffix);
    WIN32_FIND_DATAA entry{};
    const HANDLE search = ::FindFirstFileA(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        // Nothing matching is an empty listing; a missing folder is none.
        if (::GetLastError() == ERROR_FILE_NOT_FOUND) return std::vector<std::string>{};
        return std::nullopt;
    }
    std::vector<std::string> names;
    do {
        // The pattern also matches short 8.3 names ("SKIN~1.PXK" of "skin.pxkx").
        if (ends_with_ignoring_case(entry.cFileName, suffix)) names.emplace_back(entry.cFileName);
    } while (::FindNextFileA(search, &entry));
    ::FindClose(search);
    return names;
}

bool replace_file(const std::string& from, const std::string& to) {
    return ::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0 ||
           failed(::GetLastError());
}

void discard_file(const std::string& path) { ::DeleteFileA(path.c_str()); }

// MOVEFILE_WRITE_THROUGH already waited for the folder's entry.
bool flush_folder(const std::string&) { return true; }

bool path_exists(const std::string& path) {
    return !path.empty() && ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool create_folder(const std::string& path) { return !path.empty() && ::CreateDirectoryA(path.c_str(), nullptr) != 0; }

char path_separator() { return '\\'; }

}  // namespace pendolux::platform
