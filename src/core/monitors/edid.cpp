#include "core/monitors/edid.h"

#include <array>

namespace pendolux {
namespace {

constexpr std::array<std::uint8_t, 8> header = {0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00};
constexpr std::size_t basic_width_cm = 21;
constexpr std::size_t basic_height_cm = 22;
constexpr std::size_t first_descriptor = 54;
constexpr std::size_t descriptor_size = 18;
constexpr std::size_t descriptor_count = 4;

// Monitors and KVM switches are known to garble a byte or two of the header;
// the rest of such a block is usually fine (the checksum still guards it).
bool header_close_enough(std::span<const std::uint8_t> block) {
    int right = 0;
    for (std::size_t i = 0; i < header.size(); ++i) right += block[i] == header[i] ? 1 : 0;
    return right >= 6;
}

bool checksum_right(std::span<const std::uint8_t> block) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < edid_block_size; ++i) sum += block[i];
    return sum % 256 == 0;
}

// Both bytes set: the size in whole centimetres. One of them 0 is an aspect
// ratio (projectors, EDID 1.4), both 0 an unknown size: no size either way.
std::optional<MillimetreSize> basic_size(std::span<const std::uint8_t> block) {
    const int width_cm = block[basic_width_cm];
    const int height_cm = block[basic_height_cm];
    if (width_cm == 0 || height_cm == 0) return std::nullopt;
    return MillimetreSize{width_cm * 10.0, height_cm * 10.0};
}

// The first descriptor with a pixel clock is the preferred timing; its image
// size is 12 bits per axis, the high nibbles sharing byte 14.
std::optional<MillimetreSize> timing_size(std::span<const std::uint8_t> block) {
    for (std::size_t n = 0; n < descriptor_count; ++n) {
        const auto d = block.subspan(first_descriptor + n * descriptor_size, descriptor_size);
        if (d[0] == 0 && d[1] == 0) continue;  // a display descriptor (name, ranges), not a timing
        const int width_mm = d[12] | ((d[14] & 0xf0) << 4);
        const int height_mm = d[13] | ((d[14] & 0x0f) << 8);
        if (width_mm == 0 || height_mm == 0) return std::nullopt;
        return MillimetreSize{static_cast<double>(width_mm), static_cast<double>(height_mm)};
    }
    return std::nullopt;
}

}  // namespace

std::optional<EdidSizes> parse_edid(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < edid_block_size) return std::nullopt;
    const auto block = bytes.first(edid_block_size);
    if (!header_close_enough(block) || !checksum_right(block)) return std::nullopt;
    return EdidSizes{timing_size(block), basic_size(block)};
}

}  // namespace pendolux
