#include "core/app/data_folder.h"

#include "core/config/program_state.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace pendolux {

DataFolderStart settle_data_folder(const std::string& own_folder) {
    std::string data = own_folder;
    std::string left_behind;
    // A per-user install (the Windows installer's) can be written by its user,
    // but it belongs to the installer: its uninstaller would take the files along.
    const bool installed = platform::path_exists(own_folder + installed_program_marker);
    if (installed || !platform::folder_writable(own_folder)) {
        // Installed where only an administrator writes, or on a read-only or
        // full disk: counting into files that never get written loses it all.
        const std::string user = platform::user_data_folder();
        if (!user.empty() && platform::make_folders(user) && platform::folder_writable(user)) {
            data = user;
            left_behind = own_folder;
        }
    }
    if (!platform::lock_folder(data)) return DataFolderStart::already_running;
    set_program_folder(data);
    set_unwritable_program_folder(left_behind);
    return DataFolderStart::ready;
}

}  // namespace pendolux
