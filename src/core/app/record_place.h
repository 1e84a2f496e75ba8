#pragma once
// Where the user's record (config.dat, with log.dat beside it) lives: the
// executable's own folder or the per-user data folder. The gadget and
// pendolux-stats decide it alike, so both find the same files.
#include <string>
#include <vector>

#include "core/config/config_record.h"

namespace pendolux {

// The file an installer puts beside the program it installs.
inline constexpr const char* installed_program_marker = "pendolux.installed";

// The folders the files may live in, in the order looked at: the executable's
// folder, then the per-user data folder (when one is known).
std::vector<std::string> record_folders(const std::string& executable_folder);

// True when a carries on from b: a later reset, or the same reset with
// larger totals. File times play no part: a copy or a restore changes them.
bool newer_record(const ConfigRecord& a, const ConfigRecord& b);

// Of the folders, the one whose config.dat holds the newest record (the first
// of equal ones); empty when none holds one.
std::string newest_record_folder(const std::vector<std::string>& folders);

}  // namespace pendolux
