#pragma once
// The shared query connection (x11_display.cpp) for the few other queries
// made on it, one request at a time with the display and pointer queries.
#include <X11/Xlib.h>

#include <functional>

namespace pendolux::x11 {

// Runs `use` under the connection's lock; false (not run) when there is no
// usable connection.
bool with_query_display(const std::function<void(Display*)>& use);

}  // namespace pendolux::x11
