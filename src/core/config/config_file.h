#pragma once
// config.dat: the byte image of the one record, in the program folder.
#include <optional>
#include <string>

#include "core/config/config_record.h"
#include "platform/files.h"

namespace pendolux {

enum class ConfigLoad { loaded, created };

// Fills config() from config.dat. A file that is missing, unreadable or empty
// (all an interrupted first start can leave) is a first start: the defaults
// for the given display size are set and created is returned; nothing is
// written yet. Where the files moved to the per-user folder, a config.dat left
// in the program's own folder is the starting record.
ConfigLoad load_config(int display_width, int display_height);

// Writes the whole record at offset 0 of config.dat, creating it, never
// truncating it. Skipped when another save holds the file; a failure is
// reported through note_write_result, so the user learns of it.
void save_config();

// The same for an explicit record and file (used by the two above and by
// tests). The save's result: none when written, nothing when skipped.
ConfigLoad load_config_file(ConfigRecord& record, const std::string& path, int display_width, int display_height);
std::optional<platform::WriteFailure> save_config_file(const ConfigRecord& record, const std::string& path);

}  // namespace pendolux
