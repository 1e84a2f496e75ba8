// Any bytes as a monitor's EDID, with any pixel size and system size: the
// parser never reads past the block, and a size is only ever believed when it
// passes the plausibility rule.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "core/monitors/edid.h"
#include "core/monitors/monitor_layout.h"
#include "core/monitors/physical_size.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first 8 bytes give the pixel size and the system's millimetres, the rest is the EDID.
    if (size < 8) return 0;
    std::uint16_t numbers[4];
    std::memcpy(numbers, data, sizeof numbers);
    const std::span<const std::uint8_t> edid(data + 8, size - 8);

    const auto sizes = pendolux::parse_edid(edid);
    if (sizes && ((sizes->timing && (sizes->timing->width > 4095 || sizes->timing->height > 4095)) ||
                  (sizes->basic && (sizes->basic->width > 2550 || sizes->basic->height > 2550))))
        std::abort();

    pendolux::platform::MonitorInfo info;
    info.width = numbers[0];
    info.height = numbers[1];
    info.width_mm = numbers[2];
    info.height_mm = numbers[3];
    info.edid.assign(edid.begin(), edid.end());
    const auto layout = pendolux::make_monitor_layout({info});
    for (const auto& monitor : layout) {
        if (monitor.physical &&
            !pendolux::plausible_size(monitor.area.width, monitor.area.height, monitor.physical->size))
            std::abort();
    }
    return 0;
}
