// The data folder's facts on POSIX systems: creating folders, whether one can be written, and the one-instance lock.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>

#include "platform/files.h"
#include "platform/platform.h"

namespace pendolux::platform {
namespace {

std::string with_slash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    return folder;
}

// Probes with a record-sized write, so a full disk shows as well as a read-only one.
bool write_probe(int fd) {
    const std::array<char, 512> block{};
    return ::write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size()) && ::fdatasync(fd) == 0;
}

}  // namespace

bool make_folders(const std::string& folder) {
    std::string path;
    for (std::size_t start = 0; start < folder.size();) {
        std::size_t slash = folder.find('/', start + 1);
        if (slash == std::string::npos) slash = folder.size();
        path = folder.substr(0, slash);
        start = slash;
        if (path.empty() || path == "/") continue;
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool folder_writable(const std::string& folder) {
    if (folder.empty()) return false;
    // An unnamed file vanishes with its descriptor, whatever happens to us meanwhile.
    int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        const bool written = write_probe(fd);
        ::close(fd);
        return written;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
    // File systems without unnamed files: a named probe, removed at once.
    std::string name = with_slash(folder) + ".pendolux-probe-XXXXXX";
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = write_probe(fd);
    ::unlink(name.c_str());
    ::close(fd);
    return written;
}

bool lock_folder(const std::string& folder) {
    // Kept open (and locked) until the process ends; not passed to children.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;  // nothing to lock: the folder cannot hold files of ours either
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    const bool held_elsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return !held_elsewhere;
}

}  // namespace pendolux::platform
