#include "core/config/config_file.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

#include "core/config/program_state.h"
#include "core/config/write_failures.h"

namespace pendolux {
namespace {

constexpr const char* config_file_name = "config.dat";
// Written whole beside config.dat, brought to the disk, then renamed over
// it: a power cut leaves the old record or the new one, never a torn one.
constexpr const char* new_record_suffix = ".new";
// While the pointer rests on the tile the record is saved many times a second.
constexpr std::chrono::milliseconds hover_sync_period{1000};

// The record this process last put in place, and where. A save of the same
// record neither writes nor waits for the disk, unless it still has to reach
// the disk.
struct LastSave {
    std::mutex lock;  // one save at a time; a second one at the same moment skips
    std::string path;
    std::optional<ConfigImage> image;
    bool on_disk = false;
    std::chrono::steady_clock::time_point disk_reached{};
};

LastSave& last_save() {
    // Never destroyed: a thread may still save while the process exits.
    static LastSave* const state = new LastSave;
    return *state;
}

std::vector<std::uint8_t> whole_file(platform::File& file) {
    std::vector<std::uint8_t> bytes(config_record_size);
    std::size_t filled = 0;
    while (std::size_t got = platform::read_from(file, bytes.data() + filled, bytes.size() - filled)) {
        filled += got;
        if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
    }
    bytes.resize(filled);
    return bytes;
}

std::string folder_of(const std::string& path) {
    const std::size_t separator = path.find_last_of(std::string("/") + platform::path_separator());
    return separator == std::string::npos ? std::string{} : path.substr(0, separator + 1);
}

std::optional<platform::WriteFailure> failure() { return platform::last_write_failure(); }

// The whole record, and bytes past it (a longer file of an older version), on the disk.
bool write_fresh_record(const std::string& fresh, const ConfigImage& image, const std::vector<std::uint8_t>& on_file) {
    platform::File file = platform::create_for_writing(fresh);
    const std::size_t tail = on_file.size() > image.size() ? on_file.size() - image.size() : 0;
    return file && platform::write_to(file, image.data(), image.size()) &&
           (tail == 0 || platform::write_to(file, on_file.data() + image.size(), tail)) &&
           platform::flush_to_disk(file);
}

// A copy that did not get in place would only take room (on a full disk, all of it).
std::optional<platform::WriteFailure> discarded(const std::string& fresh) {
    platform::discard_file(fresh);
    return failure();
}

}  // namespace

ConfigLoad load_config_file(ConfigRecord& record, const std::string& path, int display_width, int display_height) {
    record = ConfigRecord{};
    // Only a regular file is read: a FIFO named config.dat must not hang start-up.
    if (platform::File file = platform::open_for_reading(path)) {
        ConfigImage image{};
        const std::size_t filled = platform::read_from(file, image.data(), image.size());
        // Empty: a first start was cut short before its record was written.
        if (filled > 0) {
            unpack_config(image.data(), filled, record);
            return ConfigLoad::loaded;
        }
    }
    apply_first_start_defaults(record, display_width, display_height);
    return ConfigLoad::created;
}

std::optional<platform::WriteFailure> save_config_file(const ConfigRecord& record, const std::string& path,
                                                       ConfigSync sync) {
    const ConfigImage image = pack_config(record);
    LastSave& last = last_save();
    std::unique_lock guard(last.lock, std::try_to_lock);
    if (!guard) return std::nullopt;
    // Held while saving: another opener holding it (or a read-only file) means
    // no save; a missing file is created empty, which loads as a first start.
    const bool existed = platform::path_exists(path);
    platform::File current = platform::open_for_update(path);
    if (!current) {
        const platform::WriteFailure why = platform::last_write_failure();
        if (why == platform::WriteFailure::busy) return std::nullopt;
        return why;
    }
    const std::vector<std::uint8_t> on_file = whole_file(current);
    const bool holds = on_file.size() >= image.size() && std::equal(image.begin(), image.end(), on_file.begin());
    const auto now = std::chrono::steady_clock::now();
    const bool to_disk = sync == ConfigSync::now || now - last.disk_reached >= hover_sync_period;
    if (last.image && last.path == path && *last.image == image && (last.on_disk || !to_disk) && holds)
        return platform::WriteFailure::none;

    last.image.reset();
    const bool in_place = !to_disk && on_file.size() >= image.size();
    if (in_place) {
        // Between the disk writes: the record goes over the old one in place,
        // in the file's first sector, without a size change. A power cut
        // leaves the old record or this one, never an empty file.
        if (!platform::write_at(current, 0, image.data(), image.size())) return failure();
    } else {
        const std::string fresh = path + new_record_suffix;
        if (!write_fresh_record(fresh, image, on_file)) return discarded(fresh);
        current.close();  // Windows renames nothing over an open file
        if (!platform::replace_file(fresh, path)) return discarded(fresh);
        if (!existed && !platform::flush_folder(folder_of(path))) return failure();
        last.disk_reached = now;
    }
    last.path = path;
    last.image = image;
    last.on_disk = !in_place;
    return platform::WriteFailure::none;
}

ConfigLoad load_config(int display_width, int display_height) {
    ConfigLoad result = load_config_file(config(), data_file_path(config_file_name), display_width, display_height);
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

void save_config(ConfigSync sync) {
    if (const auto result = save_config_file(config(), data_file_path(config_file_name), sync))
        note_write_result(SavedFile::config, data_folder(), *result);
}

}  // namespace pendolux
