#pragma once
// The input connection: XInput2 raw events of every device, on the shared
// query connection, read by the sampler thread in wait_for_input/apply_input.
#include <X11/Xlib.h>

#include <vector>

#include "platform/platform.h"

namespace pendolux::x11 {

// Opens the input connection and selects the raw events. Returns false, after
// a message on standard error, when the server cannot report raw input
// (no XInput 2.2); the program then runs without counting keys and clicks.
// Without select_motion the pointer's motion is left to the pointer stream.
bool open_input_connection(Display* query, bool select_motion);
// After a round trip on the query connection by any thread: events it read
// off the socket wake the sampler, which would otherwise sleep through them.
void note_queued_input();

// What platform.h's input calls do on an X11 session (see there).
bool wait_for_xinput(int timeout_ms);
bool apply_xinput();
bool xinput_running();
bool xinput_timed();
void take_timed_xinput(std::vector<platform::TimedInput>& into);

}  // namespace pendolux::x11
