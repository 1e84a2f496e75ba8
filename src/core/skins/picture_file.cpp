/*
 * Reads a picture file into memory, capped at max_picture_file_bytes.
 */
#include "core/skins/picture_file.h"

#include <algorithm>

#include "platform/files.h"

namespace pendolux {

std::optional<std::vector<std::uint8_t>> read_picture_file(const std::string& path) {
    platform::File file = platform::open_for_reading(path);
    if (!file) return std::nullopt;
    // An unknown or negative size reads as nothing: the result is an empty vector, not none. A
    // larger file yields only its first max_picture_file_bytes.
    const std::int64_t size = platform::file_size(file).value_or(0);
    std::vector<std::uint8_t> bytes(
        static_cast<std::size_t>(std::clamp<std::int64_t>(size, 0, static_cast<std::int64_t>(max_picture_file_bytes))));
    bytes.resize(platform::read_from(file, bytes.data(), bytes.size()));
    return bytes;
}

}  // namespace pendolux
