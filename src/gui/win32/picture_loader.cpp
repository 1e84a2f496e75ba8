/*
 * Turns picture bytes into Picture values with 0xAARRGGBB pixels, and turns those into the face's
 * skin bitmaps. load_picture_bytes tries each decoder that picture_decoders_for picks, in that
 * order, and returns the first result. Bitmaps are drawn by GDI into a DIB section and read back.
 * Icons go through the system's icon reader and its mask and colour bitmaps, and PNG goes through
 * decode_png. to_skin_bitmap then crops to the face size and weights each colour by its alpha.
 */
#include "gui/win32/picture_loader.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "assets/embedded_assets.h"
#include "core/display/face_layout.h"
#include "core/skins/picture_file.h"
#include "core/skins/picture_kind.h"
#include "core/skins/png_decode.h"
#include "gui/win32/bitmap_file.h"
#include "gui/win32/face_drawing.h"

namespace pendolux::wingui {
namespace {

// A bitmap's pixels as 0xAARRGGBB, through GDI's own conversion.
std::vector<std::uint32_t> read_bitmap_pixels(HBITMAP bitmap, int width, int height) {
    // The product is taken in size_t, so large sides do not overflow int.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    BITMAPINFO info = top_down_info(width, height);
    const HDC dc = ::CreateCompatibleDC(nullptr);
    const int rows = ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    ::DeleteDC(dc);
    // A partial read empties the vector; the icon decoder treats a short vector as failure.
    if (rows != height) pixels.clear();
    return pixels;
}

}  // namespace

std::optional<Picture> decode_windows_bitmap(std::span<const std::uint8_t> bytes) {
    const auto layout = windows_bitmap_layout(bytes);
    if (!layout) return std::nullopt;
    // The header and colour table as GDI reads them, aligned; the pixel data
    // copied with room to spare, so GDI never reads beyond what we hold.
    std::vector<std::uint32_t> info_words((layout->info_size + 3) / 4 + 1, 0);
    std::memcpy(info_words.data(), bytes.data() + layout->info_offset, layout->info_size);
    // Sized to bits_capacity and zero-filled; only bits_size bytes are copied, so the rest reads
    // as zero.
    std::vector<std::uint8_t> bits(layout->bits_capacity, 0);
    std::memcpy(bits.data(), bytes.data() + layout->bits_offset, layout->bits_size);
    auto* info = reinterpret_cast<BITMAPINFO*>(info_words.data());
    if (!layout->core_header) {
        // GDI reads exactly the entries we checked, and no more pixel bytes than we hold.
        info->bmiHeader.biClrUsed = layout->colors_used;
        if (layout->compressed) info->bmiHeader.biSizeImage = static_cast<DWORD>(layout->bits_size);
    }

    const BITMAPINFO target_info = top_down_info(layout->width, layout->height);
    void* target_bits = nullptr;
    // A DIB section lets the converted pixels be read straight from memory afterwards.
    const HBITMAP target = ::CreateDIBSection(nullptr, &target_info, DIB_RGB_COLORS, &target_bits, nullptr, 0);
    if (target == nullptr) return std::nullopt;
    const HDC dc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ old = ::SelectObject(dc, target);
    // Returns the number of scan lines set; zero or less means the bitmap could not be drawn, and
    // the result stays empty.
    const int rows =
        ::SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(layout->width), static_cast<DWORD>(layout->height), 0, 0, 0,
                            static_cast<UINT>(layout->height), bits.data(), info, DIB_RGB_COLORS);
    ::GdiFlush();
    std::optional<Picture> picture;
    if (rows > 0) {
        Picture decoded{layout->width, layout->height, {}};
        const auto* source = static_cast<const std::uint32_t*>(target_bits);
        decoded.pixels.assign(source, source + static_cast<std::size_t>(layout->width) * layout->height);
        for (std::uint32_t& pixel : decoded.pixels) pixel |= 0xFF000000u;  // a bitmap is opaque
        picture = std::move(decoded);
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(target);
    return picture;
}

std::optional<Picture> decode_icon_file(std::span<const std::uint8_t> bytes) {
    const auto image = first_icon_image(bytes);
    if (!image) return std::nullopt;
    // The system's reader decodes the image data; a copy, since it is not const-correct.
    std::vector<std::uint8_t> data(bytes.begin() + static_cast<std::ptrdiff_t>(image->offset),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(image->offset + image->size));
    // TRUE asks for an icon rather than a cursor; zero sizes keep the image's own size.
    const HICON icon = ::CreateIconFromResourceEx(data.data(), static_cast<DWORD>(data.size()), TRUE, 0x00030000, 0, 0,
                                                  LR_DEFAULTCOLOR);
    if (icon == nullptr) return std::nullopt;
    std::optional<Picture> picture;
    ICONINFO parts{};
    if (::GetIconInfo(icon, &parts)) {
        BITMAP mask{};
        ::GetObjectA(parts.hbmMask, sizeof mask, &mask);
        BITMAP color{};
        if (parts.hbmColor != nullptr) ::GetObjectA(parts.hbmColor, sizeof color, &color);
        // The width comes from the mask, which every icon has, with or without a colour bitmap.
        const int width = mask.bmWidth;
        // Without a colour bitmap the mask holds the AND mask above the XOR picture.
        const int height = parts.hbmColor != nullptr ? color.bmHeight : mask.bmHeight / 2;
        if (width > 0 && height > 0 && width <= max_picture_side && height <= max_picture_side) {
            const std::vector<std::uint32_t> and_mask =
                read_bitmap_pixels(parts.hbmMask, width, parts.hbmColor != nullptr ? height : height * 2);
            const std::vector<std::uint32_t> colors =
                parts.hbmColor != nullptr ? read_bitmap_pixels(parts.hbmColor, width, height) : and_mask;
            const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
            const std::size_t color_start = parts.hbmColor != nullptr ? 0 : count;
            if (and_mask.size() >= count && colors.size() >= color_start + count) {
                // Alpha is taken from the colour bitmap only when one of its pixels has a nonzero
                // alpha byte; otherwise the AND mask decides.
                const bool has_alpha =
                    parts.hbmColor != nullptr &&
                    std::any_of(colors.begin(), colors.end(), [](std::uint32_t p) { return (p >> 24) != 0; });
                Picture decoded{width, height, std::vector<std::uint32_t>(count)};
                for (std::size_t i = 0; i < count; ++i) {
                    const std::uint32_t rgb = colors[color_start + i] & 0x00FFFFFFu;
                    const std::uint32_t alpha =
                        has_alpha ? colors[color_start + i] >> 24 : ((and_mask[i] & 0x00FFFFFFu) != 0 ? 0u : 0xFFu);
                    decoded.pixels[i] = (alpha << 24) | rgb;
                }
                picture = std::move(decoded);
            }
        }
        // Both bitmaps were made by GetIconInfo and belong to this code, so they are deleted here.
        if (parts.hbmColor != nullptr) ::DeleteObject(parts.hbmColor);
        if (parts.hbmMask != nullptr) ::DeleteObject(parts.hbmMask);
    }
    ::DestroyIcon(icon);
    return picture;
}

std::optional<Picture> load_picture_bytes(std::span<const std::uint8_t> bytes) {
    // Decoders are tried in the order given; one that fails just passes the bytes to the next.
    for (const PictureDecoder decoder : picture_decoders_for(bytes)) {
        std::optional<Picture> picture;
        switch (decoder) {
        case PictureDecoder::windows_bitmap: picture = decode_windows_bitmap(bytes); break;
        case PictureDecoder::icon: picture = decode_icon_file(bytes); break;
        case PictureDecoder::png: picture = decode_png(bytes); break;
        }
        if (picture) return picture;
    }
    return std::nullopt;
}

std::optional<Picture> load_picture_file(const std::string& path) {
    const auto bytes = read_picture_file(path);
    return bytes ? load_picture_bytes(*bytes) : std::nullopt;
}

std::optional<Picture> builtin_skin_picture() { return decode_png(assets::builtin_skin()); }

std::shared_ptr<const SkinBitmap> to_skin_bitmap(const Picture& picture) {
    // Only the part the face shows is kept: a large picture is not held whole.
    auto bitmap = std::make_shared<SkinBitmap>();
    // Cropped to the top-left face_size square; a smaller picture keeps its own size.
    bitmap->width = std::min(picture.width, face_layout::face_size);
    bitmap->height = std::min(picture.height, face_layout::face_size);
    bitmap->pixels.reserve(static_cast<std::size_t>(bitmap->width) * static_cast<std::size_t>(bitmap->height));
    for (int y = 0; y < bitmap->height; ++y) {
        const std::uint32_t* row =
            picture.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width);
        for (int x = 0; x < bitmap->width; ++x) {
            const std::uint32_t pixel = row[x];
            const std::uint32_t alpha = pixel >> 24;
            // Rounded weighting. For example, channel 200 with alpha 128 gives (25600 + 127) / 255
            // = 100.
            auto weigh = [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
            bitmap->pixels.push_back((weigh((pixel >> 16) & 0xFF) << 16) | (weigh((pixel >> 8) & 0xFF) << 8) |
                                     weigh(pixel & 0xFF));
        }
    }
    return bitmap;
}

}  // namespace pendolux::wingui
