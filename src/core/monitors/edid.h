#pragma once
// The physical size a monitor states in its EDID base block: the whole
// centimetres of bytes 21 and 22, and the millimetres of its first detailed
// timing (the preferred mode). Either may be absent or nonsense; which one is
// believed is decided against the monitor's pixels (physical_size.h).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace pendolux {

struct MillimetreSize {
    double width = 0.0;
    double height = 0.0;
};

struct EdidSizes {
    std::optional<MillimetreSize> timing;  // detailed timing, in millimetres
    std::optional<MillimetreSize> basic;   // bytes 21/22, centimetres given as millimetres
};

constexpr std::size_t edid_block_size = 128;

// Nothing when the bytes are no EDID base block: shorter than 128 bytes, a
// header with more than two wrong bytes, or a wrong checksum. Extension
// blocks after the first 128 bytes are ignored.
std::optional<EdidSizes> parse_edid(std::span<const std::uint8_t> bytes);

}  // namespace pendolux
