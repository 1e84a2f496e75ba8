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

// True when a carries on from b: the same reset, larger totals. Records of
// different resets may be different users' or copies' of the program: neither
// carries on from the other. File times play no part: a copy or a restore
// changes them.
bool carries_on(const ConfigRecord& a, const ConfigRecord& b);

// Whether the folder's config.dat holds a record (not missing or empty).
bool holds_record(const std::string& folder);

// Of the folders, the one whose config.dat carries on from the records in all
// the others, or the only one holding a record; empty when there is none such
// (no record at all, equal ones, or ones of different resets).
std::string newest_record_folder(const std::vector<std::string>& folders);

}  // namespace pendolux
