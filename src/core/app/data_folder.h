#pragma once
// Where the program keeps its files, and the one running program per folder.
#include <string>

namespace pendolux {

enum class DataFolderStart { ready, already_running };

// The file an installer puts beside the program it installs.
inline constexpr const char* installed_program_marker = "pendolux.installed";

// Start-up, before any file is read or written: the executable's own folder
// holds the files when it can be written and holds no installed_program_marker
// (the portable layout), otherwise the per-user data folder, created when needed. Locks the chosen folder for the
// process's life and sets program_folder() and unwritable_program_folder().
// already_running when another instance holds the folder: nothing is touched.
DataFolderStart settle_data_folder(const std::string& own_folder);

}  // namespace pendolux
