#pragma once
// Process-wide state of the application shell: the one record and where the
// program's files live.
#include <string>
#include <string_view>

#include "core/config/config_record.h"

namespace pendolux {

// The one ConfigRecord of the process.
ConfigRecord& config();

// The folder that holds the program's files, with a trailing separator: the
// folder of the program's own executable, or the per-user data folder when
// that one cannot be written. Every file of the program is addressed in it,
// whatever the working directory is.
const std::string& data_folder();
void set_data_folder(std::string folder);
std::string data_file_path(std::string_view name);  // program folder + name

// The executable's own folder while the files live elsewhere because it
// cannot be written; empty otherwise. Its config.dat is the starting record
// and its skins are listed too.
const std::string& unwritable_program_folder();
void set_unwritable_program_folder(std::string folder);

}  // namespace pendolux
