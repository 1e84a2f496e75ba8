// The monitors of the X screen: RandR outputs that drive a crtc, with the
// millimetres the server states and the output's EDID property.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include "platform/monitors.h"
#include "platform/x11/x11_query_display.h"

namespace pendolux::platform {
namespace {

std::vector<std::uint8_t> output_edid(Display* display, RROutput output) {
    std::vector<std::uint8_t> edid;
    const Atom edid_atom = XInternAtom(display, RR_PROPERTY_RANDR_EDID, True);
    if (edid_atom == None) return edid;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    // 256 bytes: the base block and one extension are plenty for a size.
    if (XRRGetOutputProperty(display, output, edid_atom, 0, 64, False, False, AnyPropertyType, &type, &format, &items,
                             &left, &data) == Success &&
        data != nullptr && format == 8)
        edid.assign(data, data + items);
    if (data != nullptr) XFree(data);
    return edid;
}

// Without RandR 1.2 outputs: the whole screen, with the size the server states.
MonitorInfo whole_screen(Display* display) {
    const int screen = DefaultScreen(display);
    MonitorInfo info;
    info.name = "screen";
    info.width = DisplayWidth(display, screen);
    info.height = DisplayHeight(display, screen);
    info.width_mm = DisplayWidthMM(display, screen);
    info.height_mm = DisplayHeightMM(display, screen);
    info.primary = true;
    return info;
}

std::vector<MonitorInfo> randr_outputs(Display* display) {
    std::vector<MonitorInfo> list;
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XRRQueryExtension(display, &event_base, &error_base) || !XRRQueryVersion(display, &major, &minor) ||
        (major == 1 && minor < 3))
        return list;
    const Window root = DefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    if (resources == nullptr) return list;
    const RROutput primary = XRRGetOutputPrimary(display, root);
    for (int i = 0; i < resources->noutput; ++i) {
        XRROutputInfo* output = XRRGetOutputInfo(display, resources, resources->outputs[i]);
        if (output == nullptr) continue;
        if (output->connection == RR_Connected && output->crtc != None) {
            if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, output->crtc)) {
                MonitorInfo info;
                info.name.assign(output->name, static_cast<std::size_t>(output->nameLen));
                // The crtc's size is the mode's, already turned by any rotation.
                info.x = crtc->x;
                info.y = crtc->y;
                info.width = static_cast<int>(crtc->width);
                info.height = static_cast<int>(crtc->height);
                info.width_mm = static_cast<double>(output->mm_width);
                info.height_mm = static_cast<double>(output->mm_height);
                info.primary = resources->outputs[i] == primary;
                info.edid = output_edid(display, resources->outputs[i]);
                XRRFreeCrtcInfo(crtc);
                if (info.width > 0 && info.height > 0) list.push_back(std::move(info));
            }
        }
        XRRFreeOutputInfo(output);
    }
    XRRFreeScreenResources(resources);
    return list;
}

}  // namespace

std::vector<MonitorInfo> monitors() {
    std::vector<MonitorInfo> list;
    x11::with_query_display([&list](Display* display) {
        list = randr_outputs(display);
        if (list.empty()) {
            list.push_back(whole_screen(display));
        } else if (list.size() == 1 && list[0].width_mm == 0 && list[0].height_mm == 0) {
            // A lone output without a size of its own (virtual servers such as
            // Xvfb): the screen's size is the one the server states for it.
            const MonitorInfo screen = whole_screen(display);
            if (list[0].x == 0 && list[0].y == 0 && list[0].width == screen.width && list[0].height == screen.height) {
                list[0].width_mm = screen.width_mm;
                list[0].height_mm = screen.height_mm;
            }
        }
    });
    return list;
}

}  // namespace pendolux::platform
