#pragma once
// One usage record of log.dat, written by the gadget and read back by
// pendolux-stats; little-endian:
//   int32 time (local seconds), uint16 distance delta (low 16 bits),
//   n pairs of uint16 code + uint16 tally (low 16 bits) in ascending code order,
//   one for each loggable code with a tally above 0, then the end mark 0.
// 8 + 4n bytes, n from 0 to 104.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/records/loggable_keys.h"

namespace pendolux {

using KeyTallies = std::array<std::int32_t, key_code_count>;

inline constexpr std::size_t largest_usage_record = 8 + 4 * loggable_key_count;

std::vector<std::uint8_t> encode_usage_record(std::int32_t time, std::int32_t distance_delta,
                                              const KeyTallies& tallies);

struct KeyCount {
    std::uint16_t code = 0;
    std::uint16_t count = 0;  // presses in the minute, low 16 bits as written
};

struct UsageRecord {
    std::uint32_t size = 0;  // 8 + 4 * pair_count
    // Local seconds. The file's field is signed 32-bit and wraps to negative
    // values after 2038-01-19; read as unsigned, those times land after 2038
    // instead of in 1901. Good until 2106.
    std::int64_t time = 0;
    std::int32_t distance_delta = 0;  // centimetres; negative after the totals were reset under the log
    int pair_count = 0;
    std::array<KeyCount, loggable_key_count> pairs{};
};

enum class RecordDecode { complete, incomplete, invalid };

// The record at the start of `bytes`. incomplete: `available` ends before the
// end mark; invalid: a code that is not loggable or not above the one before.
RecordDecode decode_usage_record(const std::uint8_t* bytes, std::size_t available, UsageRecord& record);

// The time field alone, from the first 4 bytes.
std::int64_t usage_record_time(const std::uint8_t* bytes);

}  // namespace pendolux
