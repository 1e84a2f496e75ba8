#include "platform/second_start.h"

// The tests' platform has no second program to talk to.
namespace pendolux::platform {

bool open_second_start_channel(const std::string&, std::function<void()>) { return false; }
int second_start_socket() { return -1; }
void take_second_starts() {}
bool knock_on_running_program(const std::string&) { return false; }

}  // namespace pendolux::platform
