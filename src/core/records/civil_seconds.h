#pragma once
// A wall-clock date and time counted in seconds from 1970-01-01 00:00:00 as
// if it were UTC, in 64 bits: for times read back from the log, which run on
// past 2038, and as the ground of the program's 32-bit clock value.
#include <cstdint>

#include "platform/platform.h"

namespace pendolux {

std::int64_t wide_local_seconds(const platform::LocalTime& time);
platform::LocalTime local_time_from_wide_seconds(std::int64_t seconds);

}  // namespace pendolux
