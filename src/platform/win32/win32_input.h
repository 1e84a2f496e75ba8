#pragma once
// What the Win32 input layer tells its tests beyond the platform interface.

namespace pendolux::platform::win32 {

// How many times wait_for_input has returned in this process: the sampler's
// wake-ups.
int wait_for_input_returns();

// Whether the sampler thread receives Raw Input (else it polls).
bool sampler_wakes_on_input();

// Whether a cursor location event has reached the sampler: then a pointer
// moved by a program wakes it, and it needs no quiet samples.
bool cursor_events_seen();

}  // namespace pendolux::platform::win32
