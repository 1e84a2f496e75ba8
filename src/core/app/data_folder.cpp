#include "core/app/data_folder.h"

#include <array>

#include "core/config/program_state.h"
#include "core/config/write_failures.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace pendolux {
namespace {

bool copy_whole(platform::File& source, const std::string& to) {
    platform::File target = platform::create_for_writing(to);
    if (!target) return false;
    std::array<std::uint8_t, 65536> buffer{};
    for (std::size_t got; (got = platform::read_from(source, buffer.data(), buffer.size())) > 0;)
        if (!platform::write_to(target, buffer.data(), got)) return false;
    return platform::flush_to_disk(target);
}

// A whole copy beside the target, renamed over it once it is on the disk.
bool copy_file(const std::string& from, const std::string& to, const std::string& to_folder) {
    platform::File source = platform::open_for_reading(from);
    if (!source) return false;
    const std::string fresh = to + ".new";
    if (!copy_whole(source, fresh) || !platform::replace_file(fresh, to)) {
        // Half a copy would only take room on a disk that is already short of it.
        platform::discard_file(fresh);
        return false;
    }
    return platform::flush_folder(to_folder);
}

// The log and the user's pause follow the record; the record goes last, so a
// start cut short in between moves them all again next time.
bool move_record(const std::string& from, const std::string& to) {
    for (const char* follower : {"log.dat", "pause.dat"})
        if (platform::path_exists(from + follower) && !copy_file(from + follower, to + follower, to)) return false;
    return copy_file(from + "config.dat", to + "config.dat", to);
}

}  // namespace

DataFolderStart settle_data_folder(const std::string& executable_folder, std::string* held_by_other) {
    // A per-user install (the Windows installer's) can be written by its user,
    // but it belongs to the installer: its uninstaller would take the files along.
    const bool installed = platform::path_exists(executable_folder + installed_program_marker);
    // Installed where only an administrator writes, or on a read-only or full
    // disk: counting into files that never get written loses it all.
    const bool own_usable = !installed && platform::folder_writable(executable_folder);
    const std::vector<std::string> folders = record_folders(executable_folder);
    const std::string newest = newest_record_folder(folders);
    const std::string user = folders.size() > 1 ? folders[1] : std::string();

    std::string data = executable_folder;
    std::string unmade;
    // A fresh copy of the program starts afresh beside itself, even where the
    // per-user folder holds some other copy's record.
    const bool user_carries_on = newest == user && holds_record(executable_folder);
    if (!user.empty() && (!own_usable || user_carries_on)) {
        if (platform::make_folders(user) && platform::folder_writable(user))
            data = user;
        else if (!own_usable)
            unmade = user;
    }
    if (!platform::lock_folder(data)) {
        if (held_by_other != nullptr) *held_by_other = data;
        return DataFolderStart::already_running;
    }
    set_data_folder(data);
    set_unwritable_program_folder(data == executable_folder ? std::string() : executable_folder);
    set_unmade_user_folder(unmade);
    // Where the copy fails, load_config still starts from the record left behind.
    // Into the executable's folder only a record of its own comes back.
    const bool moves = !newest.empty() && newest != data && (data != executable_folder || user_carries_on);
    if (moves && move_record(newest, data)) note_files_moved(data);
    return DataFolderStart::ready;
}

}  // namespace pendolux
