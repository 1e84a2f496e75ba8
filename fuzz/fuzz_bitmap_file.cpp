// The checks that stand before the system's bitmap and icon readers on
// Windows: whatever they accept must lie inside the bytes given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/skins/picture.h"
#include "gui/win32/bitmap_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pendolux;
    const std::span<const std::uint8_t> bytes(data, size);
    if (const auto layout = wingui::windows_bitmap_layout(bytes)) {
        if (layout->info_offset + layout->info_size > size) std::abort();
        if (layout->bits_offset + layout->bits_size > size) std::abort();
        if (layout->bits_capacity < layout->bits_size) std::abort();
        if (layout->width < 1 || layout->width > max_picture_side) std::abort();
        if (layout->height < 1 || layout->height > max_picture_side) std::abort();
        if (layout->colors_used > 256) std::abort();
    }
    if (const auto image = wingui::first_icon_image(bytes)) {
        if (image->offset + image->size > size || image->size < 8) std::abort();
    }
    return 0;
}
