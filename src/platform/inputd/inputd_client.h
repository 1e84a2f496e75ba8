#pragma once
// The gadget's side of the input service: keystrokes and clicks counted by
// pendolux-inputd, for sessions where the gadget cannot see them itself.
// Plain functions for one thread (the sampler's); not thread-safe.
//
// Use: use_display_keymap() once at start (key_tally_mapping.h); connect()
// once and again whenever state() is not connected (at most every few
// seconds); poll fd() for reading (POLLIN); when readable, take() the counts
// and apply them with the core's apply_counted_totals() and, when tallies
// arrived, apply_counted_tallies(). count_source.h does all this for the
// gadget's sampler.
#include <cstdint>
#include <vector>

#include "core/measure/service_counts.h"

namespace pendolux {

enum class InputServiceState { connected, missing, refused };

}  // namespace pendolux

namespace pendolux::inputd_client {

// The socket: $PENDOLUX_INPUTD_SOCKET, else the one systemd listens on.
constexpr const char* default_socket = "/run/pendolux-inputd.socket";

// Connects without waiting (a socket-activated service answers at once).
// Returns the state afterwards: missing when nothing listens there.
InputServiceState connect();
void disconnect();
InputServiceState state();
// The socket to poll, -1 while not connected.
int fd();

struct Taken {
    std::uint32_t keystrokes = 0;  // since the previous take
    std::uint32_t clicks = 0;
    bool tallies_arrived = false;  // a minute's tallies, mapped with the user's keymap
    std::vector<VirtualKeyTally> tallies;
};
// Reads every message waiting. A refusal, a hang-up or a message that is not
// understood closes the connection (state() tells which).
Taken take();

}  // namespace pendolux::inputd_client
