// Window-manager hints the toolkit does not set for us, sent over the
// toolkit's own connection: no connection of ours for them.
#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/native_window.h"

namespace pendolux::platform {
namespace {

xcb_atom_t intern(xcb_connection_t* connection, const char* name) {
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

bool has_state(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state_property, xcb_atom_t state) {
    const auto cookie = xcb_get_property(connection, 0, window, state_property, XCB_ATOM_ATOM, 0, 64);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (reply == nullptr) return false;
    bool found = false;
    if (reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        found = std::find(atoms, atoms + count, state) != atoms + count;
    }
    std::free(reply);
    return found;
}

}  // namespace

void exclude_from_taskbar(void* xcb_connection, std::uintptr_t native_window) {
    auto* connection = static_cast<xcb_connection_t*>(xcb_connection);
    if (connection == nullptr || native_window == 0 || xcb_connection_has_error(connection) != 0) return;
    const auto window = static_cast<xcb_window_t>(native_window);
    const xcb_atom_t state_property = intern(connection, "_NET_WM_STATE");
    const xcb_atom_t states[] = {intern(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                 intern(connection, "_NET_WM_STATE_SKIP_PAGER")};
    if (state_property == XCB_ATOM_NONE || states[0] == XCB_ATOM_NONE || states[1] == XCB_ATOM_NONE) return;
    // Before the window is mapped the state is a plain property (EWMH); the
    // window manager removes it when the window is withdrawn.
    if (!has_state(connection, window, state_property, states[0]))
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, state_property, XCB_ATOM_ATOM, 32, 2, states);
    // A mapped window asks the window manager instead; an unmapped one is
    // not managed, and the message is ignored.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.window = window;
    message.type = state_property;
    message.format = 32;
    message.data.data32[0] = 1;  // add
    message.data.data32[1] = states[0];
    message.data.data32[2] = states[1];
    message.data.data32[3] = 1;  // a normal application
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) return;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

}  // namespace pendolux::platform
