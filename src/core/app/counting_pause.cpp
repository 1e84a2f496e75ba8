/*
 * Keeps the pause flag in pause.dat in step with the in-memory flag from counting_hold.h.
 * Restoring reads the data folder's file, then falls back to the program folder left behind.
 * Toggling flips memory first, then writes a .new file and renames it over the old one, reporting
 * the outcome through note_write_result.
 */
#include "core/app/counting_pause.h"

#include <array>
#include <optional>
#include <string>

#include "core/app/pause_file.h"
#include "core/config/program_state.h"
#include "core/config/write_failures.h"
#include "core/measure/counting_hold.h"
#include "platform/files.h"

namespace pendolux {
namespace {

// nothing: no such file.
std::optional<bool> read_pause_file(const std::string& path) {
    platform::File file = platform::open_for_reading(path);
    // A path that exists but cannot be opened reads as counting (false), so the fallback folder is
    // not consulted; only a missing path gives nullopt.
    if (!file) return platform::path_exists(path) ? std::optional<bool>(false) : std::nullopt;
    // This is one byte more than the longest accepted text: a read that fills the buffer marks an
    // over-long file, which then means counting.
    std::array<char, pause_file_longest + 1> content{};
    const std::size_t length = platform::read_from(file, content.data(), content.size());
    return length <= pause_file_longest && pause_file_says_paused(std::string_view(content.data(), length));
}

bool write_fresh_file(const std::string& fresh, std::string_view text) {
    platform::File file = platform::create_for_writing(fresh);
    return file && platform::write_to(file, text.data(), text.size()) && platform::flush_to_disk(file);
}

// Written whole beside it and renamed into place: a power cut leaves the old
// choice or the new one.
platform::WriteFailure write_pause_file(const std::string& folder, bool paused) {
    const std::string path = folder + pause_file_name;
    const std::string fresh = path + ".new";
    const bool existed = platform::path_exists(path);
    const std::string_view text = pause_file_text(paused);
    if (!write_fresh_file(fresh, text) || !platform::replace_file(fresh, path)) {
        platform::discard_file(fresh);
        return platform::last_write_failure();
    }
    // Only when pause.dat did not exist before is the folder flushed, so the newly made name also
    // survives a power cut.
    if (!existed && !platform::flush_folder(folder)) return platform::last_write_failure();
    return platform::WriteFailure::none;
}

}  // namespace

void restore_counting_pause() {
    std::optional<bool> paused = read_pause_file(data_file_path(pause_file_name));
    if (!paused && !unwritable_program_folder().empty())
        paused = read_pause_file(unwritable_program_folder() + pause_file_name);
    set_counting_paused(paused.value_or(false));
}

void toggle_counting_pause() {
    const bool paused = !counting_paused();
    set_counting_paused(paused);
    note_write_result(SavedFile::pause, data_folder(), write_pause_file(data_folder(), paused));
}

}  // namespace pendolux
