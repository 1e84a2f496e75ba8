/*
 * Chooses which picture decoders to try, judging only by a file's first bytes.
 */
#include "core/skins/picture_kind.h"

#include "core/little_endian.h"
#include "core/skins/png_decode.h"

namespace pendolux {

bool starts_as_windows_bitmap(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

bool starts_as_icon_file(std::span<const std::uint8_t> bytes) {
    // The icon test needs two zero bytes, then a type of 1 or 2 and an image count above 0, both
    // read as 16-bit little-endian.
    if (bytes.size() < 6) return false;
    const auto type = get_little_endian(&bytes[2], 2);
    const auto count = get_little_endian(&bytes[4], 2);
    return bytes[0] == 0 && bytes[1] == 0 && (type == 1 || type == 2) && count > 0;
}

std::vector<PictureDecoder> picture_decoders_for(std::span<const std::uint8_t> bytes) {
    // A "BM" start gets only the bitmap decoder. Otherwise icon comes before PNG, each added only
    // if its header matches, so the list can be empty.
    if (starts_as_windows_bitmap(bytes)) return {PictureDecoder::windows_bitmap};
    std::vector<PictureDecoder> decoders;
    // Decoders that would refuse the file's first bytes anyway are left out.
    if (starts_as_icon_file(bytes)) decoders.push_back(PictureDecoder::icon);
    if (looks_like_png(bytes)) decoders.push_back(PictureDecoder::png);
    return decoders;
}

}  // namespace pendolux
