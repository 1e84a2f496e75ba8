// The checks a bitmap or icon file passes before the system's readers see it.
#include "gui/win32/bitmap_file.h"

#include <gtest/gtest.h>

#include "assets/embedded_assets.h"
#include "win32/bitmap_builder.h"

namespace pendolux::wingui {
namespace {

using test::put16;
using test::put32;

std::vector<std::uint8_t> plain_bitmap() {
    return test::bitmap_24(5, 3, [](int, int) { return 0x112233u; });
}

TEST(WindowsBitmapLayout, FindsHeaderTableAndRows) {
    const auto layout = windows_bitmap_layout(plain_bitmap());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->width, 5);
    EXPECT_EQ(layout->height, 3);
    EXPECT_EQ(layout->bits_offset, 54u);
    EXPECT_EQ(layout->bits_size, 16u * 3);  // rows padded to 4 bytes
    EXPECT_EQ(layout->info_size, 40u);

    const auto paletted = windows_bitmap_layout(test::bitmap_8(3, 2, 0, 0xFFFFFF));
    ASSERT_TRUE(paletted);
    EXPECT_EQ(paletted->colors_used, 2u);
    EXPECT_EQ(paletted->info_size, 48u);
}

TEST(WindowsBitmapLayout, RefusesWhatWouldMakeTheReaderLookOutsideTheFile) {
    struct Case {
        const char* what;
        void (*spoil)(std::vector<std::uint8_t>&);
    };
    const Case cases[] = {
        {"rows cut short", [](std::vector<std::uint8_t>& b) { b.resize(b.size() - 1); }},
        {"header cut short", [](std::vector<std::uint8_t>& b) { b.resize(30); }},
        {"unknown header size", [](std::vector<std::uint8_t>& b) { put32(b, 14, 41); }},
        {"too wide", [](std::vector<std::uint8_t>& b) { put32(b, 18, 5000); }},
        {"no width", [](std::vector<std::uint8_t>& b) { put32(b, 18, 0); }},
        {"no rows", [](std::vector<std::uint8_t>& b) { put32(b, 22, 0); }},
        {"too high", [](std::vector<std::uint8_t>& b) { put32(b, 22, 0x7FFFFFFF); }},
        {"odd depth", [](std::vector<std::uint8_t>& b) { put16(b, 28, 7); }},
        {"embedded JPEG", [](std::vector<std::uint8_t>& b) { put32(b, 30, 4); }},
        {"run lengths at 24 bits", [](std::vector<std::uint8_t>& b) { put32(b, 30, 1); }},
        {"rows past the end", [](std::vector<std::uint8_t>& b) { put32(b, 10, 60); }},
    };
    for (const Case& c : cases) {
        auto bytes = plain_bitmap();
        c.spoil(bytes);
        EXPECT_FALSE(windows_bitmap_layout(bytes)) << c.what;
    }
    auto table_past_end = test::bitmap_8(3, 2, 0, 0xFFFFFF);
    put32(table_past_end, 46, 0);  // all 256 entries, which the file does not hold
    put32(table_past_end, 10, 0);
    EXPECT_FALSE(windows_bitmap_layout(table_past_end));
    EXPECT_FALSE(windows_bitmap_layout(std::vector<std::uint8_t>{'B', 'M'}));
}

TEST(WindowsBitmapLayout, ReadsNothingAfterThePicture) {
    auto padded = plain_bitmap();
    padded.push_back(0);  // the skin file's pad byte
    const auto layout = windows_bitmap_layout(padded);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->bits_size, 48u);
}

TEST(IconImage, FirstImageMustLieInsideTheFile) {
    const auto tray = assets::tray_icon();
    const std::vector<std::uint8_t> icon(tray.begin(), tray.end());
    const auto image = first_icon_image(icon);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->offset, 22u);
    EXPECT_EQ(image->size, icon.size() - 22);

    auto cut = icon;
    cut.resize(cut.size() - 1);
    EXPECT_FALSE(first_icon_image(cut));
    auto far_offset = icon;
    put32(far_offset, 18, 0x7FFFFFF0u);
    EXPECT_FALSE(first_icon_image(far_offset));
    auto big = icon;
    put32(big, 22 + 4, 100000);  // a width the data cannot hold
    EXPECT_FALSE(first_icon_image(big));
    auto not_icon = icon;
    put16(not_icon, 2, 3);
    EXPECT_FALSE(first_icon_image(not_icon));
}

}  // namespace
}  // namespace pendolux::wingui
