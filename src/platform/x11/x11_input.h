#pragma once
// The input connection: XInput2 raw events of every device, on a connection
// of its own, read by the sampler thread in wait_for_input/apply_input.

namespace pendolux::x11 {

// Opens the input connection and selects the raw events. Returns false, after
// a message on standard error, when the server cannot report raw input
// (no XInput 2.2); the program then runs without counting keys and clicks.
// Without select_motion the pointer's motion is left to the pointer stream.
bool open_input_connection(bool select_motion);

}  // namespace pendolux::x11
