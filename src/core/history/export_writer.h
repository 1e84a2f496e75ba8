#pragma once
// `pendolux-stats export`: one row (CSV) or object (JSON) per record or per
// period, with fixed columns in this order:
//   time          local wall time of the record, or the period's start,
//                 ISO 8601 without zone ("2026-12-07T14:05:00")
//   distance_cm   centimetres moved (a negative delta counts as 0)
//   keystrokes    presses of the logged codes that count as keystrokes
//   clicks        presses of the left, right and middle buttons
//   vk_<code>     presses of each of the 104 tracked codes, ascending
// Periods without records are left out. CSV fields are separated by a comma,
// or by a semicolon for spreadsheets set up for a decimal comma (German
// Excel); every value is a whole number, so no decimal point can clash.
#include <ostream>

#include "core/history/log_reader.h"
#include "core/history/log_time.h"
#include "core/history/usage_history.h"

namespace pendolux::history {

enum class ExportFormat { csv, json };

// Returns the number of rows written.
std::uint64_t write_export(std::ostream& out, LogReader& reader, ExportFormat format, Period period,
                           const TimeFilter& filter, char csv_separator = ',');

}  // namespace pendolux::history
