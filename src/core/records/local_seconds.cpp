#include "core/records/local_seconds.h"

#include "core/records/civil_seconds.h"

namespace pendolux {

std::int32_t local_seconds(const platform::LocalTime& time) {
    // Keep the low 32 bits (two's complement), like a 32-bit time field.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide_local_seconds(time))));
}

platform::LocalTime local_time_from_seconds(std::int32_t seconds) { return local_time_from_wide_seconds(seconds); }

std::int32_t local_seconds_now() { return local_seconds(platform::local_time()); }

}  // namespace pendolux
