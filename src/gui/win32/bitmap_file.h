#pragma once
// Checks of Windows bitmap and icon files before the system's readers see
// them: every count and offset must lie inside the bytes we hold, and no
// picture may be larger than max_picture_side. No Win32 here, so it can be
// fuzzed anywhere.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace pendolux::wingui {

struct BitmapLayout {
    std::size_t info_offset = 14;  // the header, masks and colour table GDI reads
    std::size_t info_size = 0;
    std::uint32_t colors_used = 0;  // colour table entries present (0 above 8 bits)
    bool core_header = false;       // the 12-byte OS/2 header, which has no colour count
    std::size_t bits_offset = 0;
    std::size_t bits_size = 0;      // bytes of pixel data present
    std::size_t bits_capacity = 0;  // bytes GDI may read (zeros past bits_size)
    bool compressed = false;        // run-length encoded
    int width = 0;
    int height = 0;  // rows, whatever the direction
};

// The parts of a "BM" file; no result when anything lies outside the bytes,
// the format is not one GDI decodes, or the rows are cut short.
std::optional<BitmapLayout> windows_bitmap_layout(std::span<const std::uint8_t> bytes);

struct IconImage {
    std::size_t offset = 0;
    std::size_t size = 0;
};

// The first image of an icon (or cursor) file, when its data lies inside the
// bytes and, for a bitmap image, holds all its rows and both masks.
std::optional<IconImage> first_icon_image(std::span<const std::uint8_t> bytes);

}  // namespace pendolux::wingui
