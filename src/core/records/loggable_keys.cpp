/*
 * Turns loggable_codes into a table built at compile time, so is_loggable_key costs one range
 * check and one array read.
 */
#include "core/records/loggable_keys.h"

namespace pendolux {
namespace {

constexpr std::array<bool, key_code_count> make_loggable_table() {
    std::array<bool, key_code_count> table{};
    for (const std::uint16_t code : loggable_codes) table[code] = true;
    return table;
}

constexpr std::array<bool, key_code_count> loggable_table = make_loggable_table();

}  // namespace

bool is_loggable_key(std::int32_t code) {
    // The range check runs first, so negative codes and codes from key_code_count upward never
    // index the table.
    return code >= 0 && code < key_code_count && loggable_table[static_cast<std::size_t>(code)];
}

}  // namespace pendolux
