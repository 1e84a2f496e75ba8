#pragma once
// config.dat: the byte image of the one record, in the program folder.
#include <optional>
#include <string>

#include "core/config/config_record.h"
#include "platform/files.h"

namespace pendolux {

enum class ConfigLoad { loaded, created };

// now: the record has reached the disk when the save returns. Saves repeated
// many times a second (the pointer resting on the tile) put the record in
// place at once but wait for the disk at most once a second.
enum class ConfigSync { now, at_most_once_a_second };

// Fills config() from config.dat. A file that is missing, unreadable or empty
// (all an interrupted first start can leave) is a first start: the defaults
// for the given display size are set and created is returned; nothing is
// written yet. Where the files moved to the per-user folder, a config.dat left
// in the program's own folder is the starting record.
ConfigLoad load_config(int display_width, int display_height);

// Writes the whole record to a new file beside config.dat, brings it to the
// disk and renames it into place; between two such writes, saves of the
// hovering pointer overwrite the record in place. Skipped when another save
// holds the file; a failure is reported through note_write_result, so the
// user learns of it.
void save_config(ConfigSync sync = ConfigSync::now);

// The same for an explicit record and file (used by the two above and by
// tests). The save's result: none when written, nothing when skipped.
ConfigLoad load_config_file(ConfigRecord& record, const std::string& path, int display_width, int display_height);
std::optional<platform::WriteFailure> save_config_file(const ConfigRecord& record, const std::string& path,
                                                       ConfigSync sync = ConfigSync::now);

}  // namespace pendolux
