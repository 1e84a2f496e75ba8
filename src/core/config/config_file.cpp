#include "core/config/config_file.h"

#include <mutex>

#include "core/config/program_state.h"
#include "core/config/write_failures.h"

namespace pendolux {
namespace {

constexpr const char* config_file_name = "config.dat";

// The record this process last brought to the disk, and where. While the
// pointer rests on the tile the record is saved many times a second, mostly
// unchanged: such a save neither writes nor waits for the disk.
struct DurableRecord {
    std::mutex lock;
    std::string path;
    std::optional<ConfigImage> image;
};

DurableRecord& durable_record() {
    static DurableRecord record;
    return record;
}

// Whether the file already holds, durably, exactly this image: the last one
// this process flushed there, and its bytes unchanged since.
bool already_durable(platform::File& file, const std::string& path, const ConfigImage& image) {
    DurableRecord& durable = durable_record();
    {
        std::lock_guard guard(durable.lock);
        if (!durable.image || durable.path != path || *durable.image != image) return false;
    }
    ConfigImage on_file{};
    return platform::read_from(file, on_file.data(), on_file.size()) == on_file.size() && on_file == image;
}

void note_durable(const std::string& path, const std::optional<ConfigImage>& image) {
    DurableRecord& durable = durable_record();
    std::lock_guard guard(durable.lock);
    durable.path = path;
    durable.image = image;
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

std::optional<platform::WriteFailure> save_config_file(const ConfigRecord& record, const std::string& path) {
    const ConfigImage image = pack_config(record);
    // Exclusive while open: a second save at the same moment finds it busy and skips.
    platform::File file = platform::open_for_update(path);
    if (!file) {
        const platform::WriteFailure why = platform::last_write_failure();
        if (why == platform::WriteFailure::busy) return std::nullopt;
        return why;
    }
    if (already_durable(file, path, image)) return platform::WriteFailure::none;
    // The record goes to the disk at once: a power cut after a save must find
    // it there, not a file the cache never wrote back.
    if (!platform::write_at(file, 0, image.data(), image.size()) || !platform::flush_to_disk(file)) {
        const platform::WriteFailure why = platform::last_write_failure();
        note_durable(path, std::nullopt);
        return why;
    }
    note_durable(path, image);
    return platform::WriteFailure::none;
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
