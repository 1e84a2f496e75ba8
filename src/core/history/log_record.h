#pragma once
// One usage record of log.dat as read back, with its place in the file.
#include <array>
#include <cstdint>

#include "core/records/loggable_keys.h"

namespace pendolux::history {

struct KeyCount {
    std::uint16_t code = 0;
    std::uint16_t count = 0;  // presses in the minute, low 16 bits as written
};

struct LogRecord {
    std::uint64_t offset = 0;  // first byte in the file
    std::uint32_t size = 0;    // 8 + 4 * pair_count
    // Local seconds. The file's field is signed 32-bit and wraps to negative
    // values after 2038-01-19; read as unsigned, those times land after 2038
    // instead of in 1901. Good until 2106.
    std::int64_t time = 0;
    std::int32_t distance_delta = 0;  // centimetres; negative after the totals were reset under the log
    int pair_count = 0;
    std::array<KeyCount, loggable_key_count> pairs{};
};

}  // namespace pendolux::history
