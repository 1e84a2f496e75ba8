// The query connection: display size and pointer position, shared by the
// threads that ask for them, and the input connection's events
// (x11_input.cpp): after each round trip here, events it read go to the sampler.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <atomic>
#include <cstdio>
#include <mutex>

#include "platform/platform.h"
#include "platform/session/input_sources.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_input.h"
#include "platform/x11/x11_query_display.h"

namespace pendolux::platform {
namespace {

Display* query_display = nullptr;
std::mutex query_lock;  // one request at a time on the shared connection
Point last_pointer;     // guarded by query_lock

}  // namespace

bool initialise() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        XInitThreads();
        query_display = XOpenDisplay(nullptr);
        if (query_display == nullptr) {
            std::fprintf(stderr, "pendolux: Die X-Anzeige lässt sich nicht öffnen.\n");
            return;
        }
        x11::adopt_connection(query_display);
        ready = true;
        session::open_input_sources(query_display);
    });
    return ready;
}

namespace {

DisplaySize read_display_size() {
    std::lock_guard guard(query_lock);
    if (query_display == nullptr || x11::connection_lost(query_display)) return {};
    Display* display = query_display;
    const Window root = DefaultRootWindow(display);
    DisplaySize size{DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))};
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XRRQueryExtension(display, &event_base, &error_base) || !XRRQueryVersion(display, &major, &minor) ||
        (major == 1 && minor < 3))
        return size;
    const RROutput primary = XRRGetOutputPrimary(display, root);
    XRRScreenResources* resources = primary != None ? XRRGetScreenResourcesCurrent(display, root) : nullptr;
    if (resources == nullptr) return size;
    if (XRROutputInfo* output = XRRGetOutputInfo(display, resources, primary)) {
        if (output->crtc != None) {
            if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, output->crtc)) {
                // The crtc's size is the mode's, already turned by any rotation.
                if (crtc->width > 0 && crtc->height > 0)
                    size = {static_cast<int>(crtc->width), static_cast<int>(crtc->height)};
                XRRFreeCrtcInfo(crtc);
            }
        }
        XRRFreeOutputInfo(output);
    }
    XRRFreeScreenResources(resources);
    return size;
}

Point read_pointer_position() {
    std::lock_guard guard(query_lock);
    if (query_display == nullptr || x11::connection_lost(query_display)) return last_pointer;
    Window root = None, child = None;
    int root_x = 0, root_y = 0, window_x = 0, window_y = 0;
    unsigned int buttons = 0;
    // On another screen the call returns False but still reports that screen's root position.
    XQueryPointer(query_display, DefaultRootWindow(query_display), &root, &child, &root_x, &root_y, &window_x,
                  &window_y, &buttons);
    if (root != None) last_pointer = {root_x, root_y};
    return last_pointer;
}

}  // namespace

DisplaySize primary_display_size() {
    const DisplaySize size = read_display_size();
    x11::note_queued_input();
    return size;
}

Point pointer_position() {
    const Point at = read_pointer_position();
    x11::note_queued_input();
    return at;
}

}  // namespace pendolux::platform

namespace pendolux::x11 {

bool with_query_display(const std::function<void(Display*)>& use) {
    {
        std::lock_guard guard(platform::query_lock);
        if (platform::query_display == nullptr || connection_lost(platform::query_display)) return false;
        use(platform::query_display);
    }
    note_queued_input();
    return true;
}

}  // namespace pendolux::x11
