#pragma once
// One usage record of log.dat as read back, with its place in the file.
#include <cstdint>

#include "core/records/usage_record.h"

namespace pendolux::history {

using pendolux::KeyCount;

struct LogRecord : UsageRecord {
    std::uint64_t offset = 0;  // first byte in the file
};

}  // namespace pendolux::history
