#pragma once
// What kind of desktop session the gadget runs in, from the environment the
// session sets. Header only: the front end asks it before it picks its
// toolkit backend, without linking the platform.
#include <cstring>
#include <string_view>

namespace pendolux::session {

// A Wayland session: WAYLAND_DISPLAY set, or XDG_SESSION_TYPE=wayland.
inline bool is_wayland_session(const char* wayland_display, const char* session_type) {
    return (wayland_display != nullptr && wayland_display[0] != '\0') ||
           (session_type != nullptr && std::string_view(session_type) == "wayland");
}

}  // namespace pendolux::session
