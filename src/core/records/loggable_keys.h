#pragma once
// The keys and mouse buttons whose presses go into the usage log.
#include <cstdint>

#include "core/measure/key_codes.h"  // key_code_count: codes 0-256 have a tally

namespace pendolux {

// A record lists at most this many pairs.
constexpr int loggable_key_count = 104;

// True exactly for the 104 loggable codes; false for anything else,
// negative values and values above 256 included.
bool is_loggable_key(std::int32_t code);

}  // namespace pendolux
