#include "core/config/config_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "core/config/program_state.h"
#include "core/config/write_failures.h"

namespace pendolux {
namespace {

constexpr const char* config_file_name = "config.dat";

}  // namespace

ConfigLoad load_config_file(ConfigRecord& record, const std::string& path, int display_width,
                            int display_height) {
    record = ConfigRecord{};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ConfigImage image{};
        std::size_t filled = 0;
        // One read in spirit: loop only over short reads of a regular file.
        while (filled < image.size()) {
            const ssize_t got = ::read(fd, image.data() + filled, image.size() - filled);
            if (got <= 0) break;
            filled += static_cast<std::size_t>(got);
        }
        ::close(fd);
        // Empty: a first start was cut short before its record was written.
        if (filled > 0) {
            unpack_config(image.data(), filled, record);
            return ConfigLoad::loaded;
        }
    }
    apply_first_start_defaults(record, display_width, display_height);
    return ConfigLoad::created;
}

std::optional<platform::WriteFailure> save_config_file(const ConfigRecord& record, const std::string& path) {
    const ConfigImage image = pack_config(record);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return platform::classify_write_error(errno);
    // Exclusive while open: a second save at the same moment finds it busy and skips.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    const ssize_t written = ::pwrite(fd, image.data(), image.size(), 0);
    const int error = errno;
    ::close(fd);
    if (written == static_cast<ssize_t>(image.size())) return platform::WriteFailure::none;
    return written < 0 ? platform::classify_write_error(error) : platform::WriteFailure::disk_full;
}

ConfigLoad load_config(int display_width, int display_height) {
    ConfigLoad result = load_config_file(config(), program_file_path(config_file_name), display_width, display_height);
    const std::string& left_behind = unwritable_program_folder();
    if (result == ConfigLoad::created && !left_behind.empty()) {
        ConfigRecord starting;
        if (load_config_file(starting, left_behind + config_file_name, display_width, display_height) ==
            ConfigLoad::loaded) {
            config() = starting;
            result = ConfigLoad::loaded;
        }
    }
    return result;
}

void save_config() {
    if (const auto result = save_config_file(config(), program_file_path(config_file_name)))
        note_write_result(SavedFile::config, program_folder(), *result);
}

}  // namespace pendolux
