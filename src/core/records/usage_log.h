#pragma once
// Appending usage records to a log file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/records/usage_record.h"
#include "platform/files.h"

namespace pendolux {

constexpr const char* usage_log_file_name = "log.dat";

// Opens the file for appending (creating it), writes the record, makes it
// reach the disk and closes the file again. A record that could be written
// only in part is cut off again, so the file stays a sequence of whole
// records. The result: none when written, the failure when the file cannot be
// opened (a FIFO or folder in its place included) or written, nothing when
// another writer holds it.
std::optional<platform::WriteFailure> append_record_to_file(const std::string& path,
                                                            const std::vector<std::uint8_t>& record);

// Whether the minute's record is written. While counting is paused a minute
// that counted nothing leaves no record, so the log shows no minute of a
// pause; what was counted in it before the pause began is written as ever.
bool usage_record_due(bool paused, std::int32_t distance_delta, const KeyTallies& tallies);

}  // namespace pendolux
