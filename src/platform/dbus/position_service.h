#pragma once
// The gadget's end of the compositor's pointer script: on the session bus it
// owns the name io.github.pendolux.Pendolux and serves
// /io/github/pendolux/Pendolux, interface io.github.pendolux.PointerPositions1,
// method Positions (see position_decoder.h). Opened once at start-up; after
// that only the sampler thread uses it.
#include <systemd/sd-bus.h>

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace pendolux::dbus {

inline constexpr const char* service_name = "io.github.pendolux.Pendolux";
inline constexpr const char* service_path = "/io/github/pendolux/Pendolux";
inline constexpr const char* service_interface = "io.github.pendolux.PointerPositions1";

// Connects to the session bus, serves the object and takes the name. False
// (after a message on standard error) when there is no session bus or another
// program holds the name; nothing is left open then.
bool open_position_service();
// The open connection, for the calls that switch the compositor's script on;
// null while none is open.
sd_bus* position_service_bus();

// What to poll for: the descriptor (-1 while none is open), its events, and
// the bus's own deadline in milliseconds from now (-1: none).
struct PollWish {
    int fd = -1;
    short events = 0;
    int timeout_ms = -1;
};
PollWish position_service_poll();
// The same for any connection (null: none).
PollWish poll_wish(sd_bus* bus);

// Handles what has arrived without blocking; the positions of accepted calls
// wait for take_positions. False once the bus is gone for good.
bool process_position_service();
// Whether positions are waiting.
bool positions_waiting();
// Appends the waiting positions in the order received, with times that never
// go back (a time earlier than one taken before is raised to it).
void take_positions(std::vector<platform::TimedInput>& into);
// Whether any position has arrived since start-up.
bool positions_seen();

}  // namespace pendolux::dbus
