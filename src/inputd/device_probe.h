#pragma once
// What the service asks of an input device besides its events: the ioctls,
// behind plain function pointers so tests hand in pipes and a fake.
#include <cstdint>
#include <vector>

namespace pendolux::inputd {

struct DeviceProbe {
    // Whether the device has keys or buttons the gadget counts; also prepares
    // it (monotonic event times). False: the service leaves it alone.
    bool (*counts_input)(int fd) = nullptr;
    // The codes down now (after lost events, or when the device appears).
    bool (*codes_down)(int fd, std::vector<std::uint16_t>& down) = nullptr;
};

// The real one: libevdev and EVIOCGKEY.
DeviceProbe evdev_probe();

}  // namespace pendolux::inputd
