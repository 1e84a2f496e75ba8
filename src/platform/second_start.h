#pragma once
// A second start of the program for the same folder asks the running one to
// show its tile, over a small channel of the system's own: a message-only
// window named after the folder on Windows, a socket in $XDG_RUNTIME_DIR
// elsewhere. Nothing on the disk beside the program is touched.
#include <functional>
#include <string>

namespace pendolux::platform {

// The running program: opens the channel for folder. on_second_start runs on
// the calling thread's event loop (Windows) or from take_second_starts.
// False when the system offers no channel; the program runs on without.
bool open_second_start_channel(const std::string& folder, std::function<void()> on_second_start);

// Where the front end watches for a knock: the listening socket, or -1
// (always -1 on Windows, where the message loop delivers it).
int second_start_socket();
// The socket is readable: takes every waiting knock and runs on_second_start once.
void take_second_starts();

// The second start: tells the running program of folder; false when none listens.
bool knock_on_running_program(const std::string& folder);

}  // namespace pendolux::platform
