#pragma once
// Small Windows bitmap files made byte by byte for the picture tests.
#include <cstdint>
#include <vector>

namespace pendolux::test {

inline void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A 24-bit bitmap whose pixel (x, y) has the colour color(x, y) (0x00RRGGBB);
// rows stored bottom up unless top_down.
template <typename Color>
std::vector<std::uint8_t> bitmap_24(int width, int height, Color color, bool top_down = false) {
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> b(54 + stride * static_cast<std::size_t>(height), 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    put32(b, 10, 54);
    put32(b, 14, 40);
    put32(b, 18, static_cast<std::uint32_t>(width));
    put32(b, 22, static_cast<std::uint32_t>(top_down ? -height : height));
    put16(b, 26, 1);
    put16(b, 28, 24);
    for (int y = 0; y < height; ++y) {
        const int row = top_down ? y : height - 1 - y;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = color(x, y);
            std::uint8_t* p = &b[54 + static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(x) * 3];
            p[0] = static_cast<std::uint8_t>(c);
            p[1] = static_cast<std::uint8_t>(c >> 8);
            p[2] = static_cast<std::uint8_t>(c >> 16);
        }
    }
    return b;
}

// An 8-bit bitmap with a two-colour table: pixel (x, y) takes entry (x + y) % 2.
inline std::vector<std::uint8_t> bitmap_8(int width, int height, std::uint32_t color0, std::uint32_t color1) {
    const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
    std::vector<std::uint8_t> b(54 + 8 + stride * static_cast<std::size_t>(height), 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 10, 62);
    put32(b, 14, 40);
    put32(b, 18, static_cast<std::uint32_t>(width));
    put32(b, 22, static_cast<std::uint32_t>(height));
    put16(b, 26, 1);
    put16(b, 28, 8);
    put32(b, 46, 2);  // two colours used
    put32(b, 54, color0);
    put32(b, 58, color1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b[62 + static_cast<std::size_t>(height - 1 - y) * stride + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>((x + y) % 2);
    return b;
}

}  // namespace pendolux::test
