#pragma once
// Every pointer position the server takes, moves by programs (warps) included,
// from the RECORD extension's motion events: no request per position, and no
// wake-up while the pointer rests.
#include <X11/Xlib.h>

#include <vector>

#include "platform/platform.h"

namespace pendolux::x11 {

// Opens the stream: the context is made on control (a connection that stays
// open, here the query connection), the events come on a connection of its
// own. False, leaving nothing open, when the server has no RECORD extension.
bool open_pointer_stream(Display* control);
// The connection to wait on for motion; -1 without a stream.
int pointer_stream_fd();
// Takes in what has arrived; true when the pointer moved. Sampler thread only.
bool read_pointer_stream();
// Appends the positions read since the last call, with their server times.
void take_streamed_positions(std::vector<platform::TimedInput>& into);

}  // namespace pendolux::x11
