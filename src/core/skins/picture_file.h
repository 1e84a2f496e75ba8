#pragma once
// The bytes of a picture file, as far as any decoder would look: an
// uncompressed picture of the largest accepted size plus room for headers
// and palettes. Anything after is never read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/skins/picture.h"

namespace pendolux {

inline constexpr std::size_t max_picture_file_bytes =
    std::size_t{max_picture_side} * max_picture_side * 4 + 1024 * 1024;

// None when the file cannot be opened for reading (only plain files are: a
// FIFO or device would block or never end).
std::optional<std::vector<std::uint8_t>> read_picture_file(const std::string& path);

}  // namespace pendolux
