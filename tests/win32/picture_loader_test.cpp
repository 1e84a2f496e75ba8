// Pictures decoded by content through the system's readers and libpng.
#include "gui/win32/picture_loader.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>

#include "assets/embedded_assets.h"
#include "win32/bitmap_builder.h"

namespace pendolux::wingui {
namespace {

// Pixels are stored row-major with width entries per row, so (x, y) is at y * width + x.
std::uint32_t pixel(const Picture& p, int x, int y) { return p.pixels[static_cast<std::size_t>(y * p.width + x)]; }

TEST(PictureLoader, WindowsBitmapsOfEachLayoutDecodeOpaque) {
    // Each pixel's colour is unique: red is x*40, green y*50, blue 7. For example, (3, 2) gives
    // 0x786407. A 24-bit bitmap has no alpha, so the loader must add 0xFF.
    auto color = [](int x, int y) { return static_cast<std::uint32_t>((x * 40) << 16 | (y * 50) << 8 | 0x07); };
    // Bottom-up and top-down files must both come out with row 0 at the top.
    for (const bool top_down : {false, true}) {
        const auto picture = load_picture_bytes(test::bitmap_24(4, 3, color, top_down));
        ASSERT_TRUE(picture) << top_down;
        ASSERT_EQ(picture->width, 4);
        ASSERT_EQ(picture->height, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(pixel(*picture, x, y), 0xFF000000u | color(x, y)) << x << "," << y;
    }
    // The expected pixels alternate the two palette colours, starting with the first at (0, 0).
    // Palette entries must also come out opaque.
    const auto paletted = load_picture_bytes(test::bitmap_8(3, 2, 0x00FF0000, 0x000000FF));
    ASSERT_TRUE(paletted);
    EXPECT_EQ(pixel(*paletted, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(pixel(*paletted, 1, 0), 0xFF0000FFu);
    EXPECT_EQ(pixel(*paletted, 0, 1), 0xFF0000FFu);
}

TEST(PictureLoader, IconsKeepTheirTransparency) {
    const auto icon = load_picture_bytes(assets::tray_icon());
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 16);
    EXPECT_EQ(icon->height, 16);
    // Alpha must survive decoding: the corner is fully transparent while the centre is fully
    // opaque.
    EXPECT_EQ(pixel(*icon, 0, 0) >> 24, 0u);     // a rounded-off corner
    EXPECT_EQ(pixel(*icon, 8, 8) >> 24, 0xFFu);  // the middle is solid
}

// A PNG saved under a .bmp name must still decode as the 100 by 100 built-in skin, so the name
// plays no part.
TEST(PictureLoader, DecidesByContentNotByName) {
    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "pendolux-picture-test.bmp";
    const auto png = assets::builtin_skin();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    const auto picture = load_picture_file(path);
    ::DeleteFileA(path.c_str());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 100);
    EXPECT_EQ(picture->height, 100);

    auto not_a_bitmap = std::vector<std::uint8_t>(png.begin(), png.end());
    not_a_bitmap[0] = 'B';
    // With a "BM" start the bytes go to the bitmap reader alone. The rest is PNG data, so the
    // result must be a failure rather than a fallback to PNG.
    not_a_bitmap[1] = 'M';  // "BM" is a bitmap and nothing else
    EXPECT_FALSE(load_picture_bytes(not_a_bitmap));
    // Empty input and a missing file both give no picture instead of throwing.
    EXPECT_FALSE(load_picture_bytes(std::vector<std::uint8_t>{}));
    EXPECT_FALSE(load_picture_file("C:\\no\\such\\file.png"));
}

// to_skin_bitmap premultiplies each channel by alpha/255 and drops the alpha byte. With alpha 0x80
// (128): 200 becomes 100 (0x64), 100 becomes 50 (0x32), and 50 becomes 25 (0x19). An opaque pixel
// keeps its colour.
TEST(PictureLoader, SkinBitmapWeighsColoursByAlpha) {
    Picture picture{2, 1, {0xFF102030u, 0x80C86432u}};
    const auto bitmap = to_skin_bitmap(picture);
    ASSERT_EQ(bitmap->pixels.size(), 2u);
    EXPECT_EQ(bitmap->pixels[0], 0x00102030u);
    EXPECT_EQ(bitmap->pixels[1], 0x00643219u);  // 200, 100, 50 at half weight

    // Of a large picture only the part the face shows is kept.
    Picture large{150, 120, std::vector<std::uint32_t>(150 * 120, 0xFF000000u)};
    // Pixel (99, 99) sits at 99*150+99 in the 150-wide source and must land at 99*100+99. This
    // shows the rows are re-strided to 100, not just cut off after 10000 entries.
    large.pixels[99 * 150 + 99] = 0xFFABCDEFu;
    const auto cut = to_skin_bitmap(large);
    EXPECT_EQ(cut->width, 100);
    EXPECT_EQ(cut->height, 100);
    ASSERT_EQ(cut->pixels.size(), 100u * 100u);
    EXPECT_EQ(cut->pixels[99 * 100 + 99], 0x00ABCDEFu);
}

}  // namespace
}  // namespace pendolux::wingui
