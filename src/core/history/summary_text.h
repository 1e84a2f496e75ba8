#pragma once
// The text of `pendolux-stats summary`.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "core/history/usage_history.h"

namespace pendolux::history {

// The gadget's own value text ("99 cm", "5.12 m", "1.000 km"), for sums
// beyond the 32-bit range too; negative sums give the empty text as there.
std::string distance_text(std::int64_t centimetres);

inline constexpr int summary_top_keys = 10;
inline constexpr int summary_top_hours = 5;

void write_summary(std::ostream& out, std::string_view log_name, const UsageHistory& history);

}  // namespace pendolux::history
