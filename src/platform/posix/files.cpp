// Files and folders on POSIX systems.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/files.h"

namespace pendolux::platform {
namespace {

int descriptor(const File& file) { return static_cast<int>(file.handle()); }

thread_local WriteFailure last_failure = WriteFailure::none;

// Notes why the call failed, from errno; false for the caller to pass on.
bool failed(int error_number) {
    switch (error_number) {
    case EROFS: last_failure = WriteFailure::read_only; break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: last_failure = WriteFailure::disk_full; break;
    case EACCES:
    case EPERM: last_failure = WriteFailure::no_permission; break;
    case EWOULDBLOCK: last_failure = WriteFailure::busy; break;
    default: last_failure = WriteFailure::other; break;
    }
    return false;
}

File failed_open(int error_number) {
    failed(error_number);
    return {};
}

// O_NONBLOCK: opening a FIFO without a writer, or some devices, would block.
// Whatever the path names, only a regular file is kept open.
File open_regular(const std::string& path, int flags) {
    if (path.empty()) return failed_open(ENOENT);
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return failed_open(errno);
    File file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) return failed_open(errno);
    if (!S_ISREG(info.st_mode)) return failed_open(EINVAL);
    return file;
}

bool write_all(int fd, const std::uint8_t* bytes, std::size_t size, off_t offset, bool positioned) {
    while (size > 0) {
        const ssize_t written = positioned ? ::pwrite(fd, bytes, size, offset) : ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return failed(errno);
        if (written == 0) return failed(ENOSPC);
        bytes += written;
        size -= static_cast<std::size_t>(written);
        offset += written;
    }
    return true;
}

}  // namespace

WriteFailure last_write_failure() { return last_failure; }

void File::close() {
    if (handle_ == no_handle) return;
    ::close(static_cast<int>(handle_));
    handle_ = no_handle;
}

File open_for_reading(const std::string& path) { return open_regular(path, O_RDONLY); }

File open_for_update(const std::string& path) {
    File file = open_regular(path, O_RDWR | O_CREAT | O_NOFOLLOW);
    // An exclusive lock stands in for Windows' share mode: a second writer
    // (another save, or the file held at a first start) finds it busy.
    if (file && ::flock(descriptor(file), LOCK_EX | LOCK_NB) != 0) return failed_open(errno);
    return file;
}

File create_for_writing(const std::string& path) {
    // Emptied only once it is known to be a regular file.
    File file = open_regular(path, O_WRONLY | O_CREAT | O_NOFOLLOW);
    if (file && ::ftruncate(descriptor(file), 0) != 0) return failed_open(errno);
    return file;
}

std::size_t read_from(File& file, void* data, std::size_t size) {
    auto* bytes = static_cast<std::uint8_t*>(data);
    std::size_t filled = 0;
    while (file && filled < size) {
        const ssize_t got = ::read(descriptor(file), bytes + filled, size - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got);
    }
    return filled;
}

bool write_to(File& file, const void* data, std::size_t size) {
    return file ? write_all(descriptor(file), static_cast<const std::uint8_t*>(data), size, 0, false) : failed(EBADF);
}

bool write_at(File& file, std::int64_t offset, const void* data, std::size_t size) {
    return file ? write_all(descriptor(file), static_cast<const std::uint8_t*>(data), size, offset, true)
                : failed(EBADF);
}

bool append_whole(File& file, const void* data, std::size_t size) {
    if (!file) return failed(EBADF);
    struct stat info {};
    if (::fstat(descriptor(file), &info) != 0) return failed(errno);
    if (write_all(descriptor(file), static_cast<const std::uint8_t*>(data), size, info.st_size, true)) return true;
    const WriteFailure why = last_failure;
    [[maybe_unused]] const int ignored = ::ftruncate(descriptor(file), info.st_size);
    last_failure = why;
    return false;
}

bool flush_to_disk(File& file) {
    if (!file) return failed(EBADF);
    int result;
    do {
        result = ::fdatasync(descriptor(file));
    } while (result != 0 && errno == EINTR);
    return result == 0 || failed(errno);
}

std::optional<std::int64_t> file_size(File& file) {
    struct stat info {};
    if (!file || ::fstat(descriptor(file), &info) != 0) return std::nullopt;
    return static_cast<std::int64_t>(info.st_size);
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

namespace {
bool ends_with_ignoring_case(std::string_view name, std::string_view suffix) {
    if (name.size() < suffix.size()) return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const std::string_view tail = name.substr(name.size() - suffix.size());
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (lower(tail[i]) != lower(suffix[i])) return false;
    return true;
}
}  // namespace

std::optional<std::vector<std::string>> list_folder(const std::string& folder, std::string_view suffix) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        // "*.pxk" matches in any case, as on the system the skin files come from.
        if (ends_with_ignoring_case(name, suffix)) names.emplace_back(name);
    }
    return names;
}

bool replace_file(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 || failed(errno);
}

void discard_file(const std::string& path) { ::unlink(path.c_str()); }

bool flush_folder(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failed(errno);
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    const int error = errno;
    ::close(fd);
    return result == 0 || failed(error);
}

bool path_exists(const std::string& path) { return !path.empty() && ::access(path.c_str(), F_OK) == 0; }

bool create_folder(const std::string& path) { return ::mkdir(path.c_str(), 0755) == 0; }

char path_separator() { return '/'; }

}  // namespace pendolux::platform
