#pragma once
// Where the program keeps its files, and the one running program per folder.
#include <string>

#include "core/app/record_place.h"

namespace pendolux {

enum class DataFolderStart { ready, already_running };

// Start-up, before any file is read or written. The files stay with the
// newest record (record_place.h), so totals never go backwards whichever
// folder could be written at an earlier start: the executable's own folder
// when it can be written, holds no installed_program_marker and the per-user
// folder holds no record carrying on from its own; otherwise the per-user
// data folder, created when needed. When the record moves to another folder, config.dat
// and log.dat are copied along and the user is told once where the files
// are now. Locks the chosen folder for the process's life and sets
// data_folder() and unwritable_program_folder(). already_running when
// another instance holds the folder: nothing is touched, and held_by_other
// (when given) names that folder, so a second start can knock there.
DataFolderStart settle_data_folder(const std::string& executable_folder, std::string* held_by_other = nullptr);

}  // namespace pendolux
