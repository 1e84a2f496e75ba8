// Window-manager hints the toolkit does not set for us.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <mutex>

#include "platform/native_window.h"

namespace pendolux::platform {
namespace {

Display* hint_connection() {
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

bool has_state(Display* display, Window window, Atom state_property, Atom state) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, state_property, 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                           &data) != Success)
        return false;
    bool found = false;
    if (data != nullptr && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        found = std::find(atoms, atoms + count, state) != atoms + count;
    }
    if (data != nullptr) XFree(data);
    return found;
}

}  // namespace

void exclude_from_taskbar(std::uintptr_t native_window) {
    static std::mutex lock;
    std::lock_guard guard(lock);
    Display* display = hint_connection();
    if (display == nullptr || native_window == 0) return;
    const auto window = static_cast<Window>(native_window);
    const Atom state_property = XInternAtom(display, "_NET_WM_STATE", False);
    Atom states[] = {XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False),
                     XInternAtom(display, "_NET_WM_STATE_SKIP_PAGER", False)};
    // Before the window is mapped the state is a plain property (EWMH); the
    // window manager removes it when the window is withdrawn.
    if (!has_state(display, window, state_property, states[0]))
        XChangeProperty(display, window, state_property, XA_ATOM, 32, PropModeAppend,
                        reinterpret_cast<unsigned char*>(states), 2);
    // A mapped window asks the window manager instead; an unmapped one is
    // not managed, and the message is ignored.
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = state_property;
    message.xclient.format = 32;
    message.xclient.data.l[0] = 1;  // add
    message.xclient.data.l[1] = static_cast<long>(states[0]);
    message.xclient.data.l[2] = static_cast<long>(states[1]);
    message.xclient.data.l[3] = 1;  // a normal application
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
    XFlush(display);
}

}  // namespace pendolux::platform
