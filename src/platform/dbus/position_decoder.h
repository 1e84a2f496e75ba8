#pragma once
// Reads the one argument of a Positions call from the compositor's pointer
// script: a flat array of numbers forming triples (time_ms, x, y), the time on
// the compositor's own clock, x and y in global screen pixels.
#include <systemd/sd-bus.h>

#include <cstddef>
#include <vector>

#include "platform/platform.h"

namespace pendolux::dbus {

inline constexpr std::size_t max_triples_per_call = 4096;

enum class PositionsRead {
    ok,
    wrong_signature,  // not one array of numbers
    not_a_number,     // an element (or a variant's content) that is no number
    out_of_range,     // NaN, infinite, or too large to be a time or a pixel
    not_triples,      // the count is not a multiple of three
    too_many,         // more than max_triples_per_call triples
};

// Accepts ad, ax, ai and av whose elements are any numeric type. On ok
// appends the positions (Kind::pointer) in the order sent; otherwise leaves
// `into` as it was. The message's read position is left wherever it stopped.
PositionsRead read_positions(sd_bus_message* message, std::vector<platform::TimedInput>& into);

// The D-Bus error message for a refused call.
const char* positions_error_text(PositionsRead result);

}  // namespace pendolux::dbus
