#pragma once
// Appending usage records to a log file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

}  // namespace pendolux
