/*
 * Checks Windows bitmap and icon bytes with little-endian readers and no system calls.
 * windows_bitmap_layout walks the file header, one accepted info header, optional masks, the
 * colour table and the pixel rows, recording where each lies. first_icon_image checks the first
 * directory entry and, for a non-PNG image, that its whole bitmap fits. Both give no result at the
 * first failed check.
 */
#include "gui/win32/bitmap_file.h"

#include "core/skins/picture.h"

namespace pendolux::wingui {
namespace {

// The caller must make sure the bytes read from at onward lie inside b; these readers do no range
// check.
std::uint32_t u16_at(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t u32_at(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::int32_t i32_at(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int32_t>(u32_at(b, at));
}

constexpr std::uint32_t bi_rgb = 0, bi_rle8 = 1, bi_rle4 = 2, bi_bitfields = 3;

bool valid_depth(std::uint32_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Rows are padded to whole 32-bit words: width 9 at 24 bits is 216 bits, (216 + 31) / 32 = 7
// words, so 28 bytes.
std::uint64_t row_bytes(std::uint64_t width, std::uint32_t bits) { return (width * bits + 31) / 32 * 4; }

}  // namespace

std::optional<BitmapLayout> windows_bitmap_layout(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t file_header = 14;
    // The 14-byte file header plus 12 bytes, the smallest info header, must be present before any
    // field is read.
    if (bytes.size() < file_header + 12 || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    const std::uint32_t pixel_offset = u32_at(bytes, 10);
    const std::uint32_t header_size = u32_at(bytes, file_header);
    BitmapLayout layout;
    std::int64_t width = 0, height = 0;
    std::uint32_t depth = 0, compression = bi_rgb, colors_used = 0, entry_size = 4, masks = 0;
    // The 12-byte core header has 16-bit unsigned sides, no compression or colour count, and
    // 3-byte table entries.
    if (header_size == 12) {
        layout.core_header = true;
        width = u16_at(bytes, 18);
        height = u16_at(bytes, 20);
        depth = u16_at(bytes, 24);
        entry_size = 3;
    } else if (header_size == 40 || header_size == 52 || header_size == 56 || header_size == 108 ||
               header_size == 124) {
        if (bytes.size() < file_header + header_size) return std::nullopt;
        width = i32_at(bytes, 18);
        height = i32_at(bytes, 22);
        depth = u16_at(bytes, 28);
        compression = u32_at(bytes, 30);
        colors_used = u32_at(bytes, 46);
        // Only the 40-byte header is followed by three 4-byte bit masks; the longer accepted
        // headers are taken to hold them within their own size.
        if (compression == bi_bitfields && header_size == 40) masks = 12;
    } else {
        return std::nullopt;
    }
    if (!valid_depth(depth)) return std::nullopt;
    const bool rle = compression == bi_rle8 || compression == bi_rle4;
    if (compression == bi_rle8 && depth != 8) return std::nullopt;
    if (compression == bi_rle4 && depth != 4) return std::nullopt;
    if (compression == bi_bitfields && depth != 16 && depth != 32) return std::nullopt;
    if (compression > bi_bitfields) return std::nullopt;  // JPEG, PNG and the rest
    // A negative height means top-down rows, which run-length data may not use.
    if (width < 1 || width > max_picture_side || height == 0 || height < -max_picture_side ||
        height > max_picture_side || (rle && height < 0))
        return std::nullopt;

    // The colour table GDI reads: all 2^depth entries unless a count is given.
    const std::size_t table_start = file_header + header_size + masks;
    if (table_start > bytes.size()) return std::nullopt;
    std::uint64_t entries = 0;
    if (depth <= 8) {
        const std::uint32_t full = 1u << depth;
        // Depth 4 gives 16 entries; a colors_used of 0 or 20 keeps 16, while 5 keeps 5.
        entries = colors_used == 0 || colors_used > full ? full : colors_used;
        // A table cut short by where the pixels start holds what lies before them.
        if (!layout.core_header && pixel_offset >= table_start && pixel_offset < table_start + entries * entry_size)
            entries = (pixel_offset - table_start) / entry_size;
        if (entries == 0) return std::nullopt;
    }
    const std::uint64_t info_end = table_start + entries * entry_size;
    if (info_end > bytes.size()) return std::nullopt;

    // Pixels from the file header's offset, or right after the table when it points elsewhere.
    const std::uint64_t bits_offset = pixel_offset >= info_end && pixel_offset < bytes.size() ? pixel_offset : info_end;
    if (bits_offset >= bytes.size()) return std::nullopt;
    const std::uint64_t present = bytes.size() - bits_offset;
    const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
    const std::uint64_t needed = row_bytes(static_cast<std::uint64_t>(width), depth) * rows;
    // Run-length data has no fixed size, so all remaining bytes count and the capacity is two
    // bytes more. Uncompressed rows must all be present, and only the needed bytes are kept.
    if (rle) {
        layout.bits_size = static_cast<std::size_t>(present);
        layout.bits_capacity = static_cast<std::size_t>(present + 2);  // room for an end mark of zeros
    } else {
        if (present < needed) return std::nullopt;
        layout.bits_size = static_cast<std::size_t>(needed);
        layout.bits_capacity = static_cast<std::size_t>(needed);
    }
    layout.info_size = static_cast<std::size_t>(info_end - file_header);
    layout.colors_used = static_cast<std::uint32_t>(entries);
    layout.bits_offset = static_cast<std::size_t>(bits_offset);
    layout.compressed = rle;
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(rows);
    return layout;
}

std::optional<IconImage> first_icon_image(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t directory = 6, entry = 16;
    if (bytes.size() < directory + entry) return std::nullopt;
    const std::uint32_t type = u16_at(bytes, 2);
    if (u16_at(bytes, 0) != 0 || (type != 1 && type != 2) || u16_at(bytes, 4) == 0) return std::nullopt;
    const std::uint64_t size = u32_at(bytes, directory + 8);
    const std::uint64_t offset = u32_at(bytes, directory + 12);
    // A size of at least 8 keeps the signature comparison inside the image, and the 64-bit sum
    // offset + size cannot wrap.
    if (size < 8 || offset < directory + entry || offset + size > bytes.size()) return std::nullopt;
    const auto image = bytes.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(size));
    static constexpr std::uint8_t png_signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    bool png = true;
    for (std::size_t i = 0; i < 8; ++i) png = png && image[i] == png_signature[i];
    if (!png) {
        // A bitmap image: header, colour table, colour rows and mask rows, all inside.
        if (image.size() < 40 || u32_at(image, 0) != 40) return std::nullopt;
        const std::int64_t width = i32_at(image, 4);
        // The stored height counts colour and mask rows together: 64 gives 32 rows of each.
        const std::int64_t height = i32_at(image, 8) / 2;  // colour rows and mask rows
        const std::uint32_t depth = u16_at(image, 14);
        const std::uint32_t colors_used = u32_at(image, 32);
        if (width < 1 || width > max_picture_side || height < 1 || height > max_picture_side) return std::nullopt;
        if (!valid_depth(depth) || u32_at(image, 16) != bi_rgb) return std::nullopt;
        // The system reads as many colour entries as the header names, at any depth.
        if (colors_used > 256 || (depth <= 8 && colors_used > (1u << depth))) return std::nullopt;
        const std::uint64_t entries = depth <= 8 && colors_used == 0 ? (1u << depth) : colors_used;
        // 32 x 32 at 4 bits with 16 entries needs 40 + 64 + 16 * 32 + 4 * 32 = 744 bytes.
        const std::uint64_t needed = 40 + entries * 4 + row_bytes(static_cast<std::uint64_t>(width), depth) * height +
                                     row_bytes(static_cast<std::uint64_t>(width), 1) * height;
        if (image.size() < needed) return std::nullopt;
    }
    return IconImage{static_cast<std::size_t>(offset), static_cast<std::size_t>(size)};
}

}  // namespace pendolux::wingui
