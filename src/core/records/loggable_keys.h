#pragma once
// The keys and mouse buttons whose presses go into the usage log: the one
// list the gadget writes by and pendolux-stats reads by.
#include <array>
#include <cstdint>

#include "core/measure/key_codes.h"  // key_code_count: codes 0-256 have a tally

namespace pendolux {

// A record lists at most this many pairs.
constexpr int loggable_key_count = 104;

namespace loggable_detail {
struct CodeRange {
    int first;
    int last;
};
// Inclusive ranges of Windows virtual-key codes. Left out on purpose: 5 and 6
// (extra mouse buttons), 17 and 18 (generic Ctrl/Alt, their sided twins are in),
// 161 (right Shift: left Shift and the generic 16 already count it).
inline constexpr CodeRange ranges[] = {
    {1, 2},   {4, 4},    {8, 9},     {13, 13},   {16, 16},   {19, 20},   {27, 27},   {32, 40},   {44, 46},   {48, 57},
    {65, 90}, {96, 107}, {109, 123}, {144, 145}, {160, 160}, {162, 165}, {186, 192}, {219, 222}, {226, 226},
};
constexpr std::array<std::uint16_t, loggable_key_count> list_codes() {
    std::array<std::uint16_t, loggable_key_count> codes{};
    std::size_t next = 0;
    for (const CodeRange& range : ranges) {
        for (int code = range.first; code <= range.last; ++code) codes.at(next++) = static_cast<std::uint16_t>(code);
    }
    return next == codes.size() ? codes : throw "the ranges do not hold loggable_key_count codes";
}
}  // namespace loggable_detail

// The loggable codes in ascending order, the order of a record's pairs.
inline constexpr std::array<std::uint16_t, loggable_key_count> loggable_codes = loggable_detail::list_codes();

// True exactly for the 104 loggable codes; false for anything else,
// negative values and values above 256 included.
bool is_loggable_key(std::int32_t code);

}  // namespace pendolux
