#pragma once
// What the reader passed over, as German lines for standard error.
#include <string>
#include <string_view>
#include <vector>

#include "core/history/log_reader.h"

namespace pendolux::history {

std::vector<std::string> reader_notes(const LogReader& reader, std::string_view log_name);

}  // namespace pendolux::history
