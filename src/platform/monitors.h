#pragma once
// The monitors of the desktop as the system reports them. Declared once here,
// implemented by each platform (x11/x11_monitors.cpp, win32/win32_monitors.cpp,
// fake/fake_monitors.cpp). Read at start-up and again when the front end hears
// that the layout changed; never by the sampler.
#include <cstdint>
#include <string>
#include <vector>

namespace pendolux::platform {

struct MonitorInfo {
    std::string name;  // "HDMI-1", "\\.\DISPLAY2": for people reading a report
    // Where the monitor lies, in the screen pixels the pointer is reported in.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool primary = false;
    // The physical size the system states (RandR's millimetres; on Windows
    // from the raw DPI); 0 when it states none.
    double width_mm = 0.0;
    double height_mm = 0.0;
    // The monitor's EDID where the system hands it out; empty otherwise.
    std::vector<std::uint8_t> edid;
};

// Every monitor that shows part of the desktop; empty when the system cannot
// tell (the core then measures as if there were one monitor).
std::vector<MonitorInfo> monitors();

}  // namespace pendolux::platform
