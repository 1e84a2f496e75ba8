// GDI text and picture placement on the face, against the core's face layout.
#include "gui/win32/face_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/display/face_layout.h"

namespace pendolux::wingui {
namespace {

struct Drawn {
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * 100 + x)]; }
};

Drawn draw(const SkinBitmap* picture, const std::string& a, const std::string& b, const std::string& c,
           bool paused = false) {
    std::uint32_t* bits = nullptr;
    const HBITMAP face = create_face_dib(&bits);
    EXPECT_NE(face, nullptr);
    draw_face(face, picture, {255, 0, 0}, {0, 255, 0}, a, b, c, paused);
    Drawn drawn{std::vector<std::uint32_t>(bits, bits + 100 * 100)};
    ::DeleteObject(face);
    return drawn;
}

struct Box {
    int left = 100, top = 100, right = -1, bottom = -1;
};
// Where pixels whose channel (16 red, 8 green) dominates lie within rows [from, to).
Box ink(const Drawn& d, int shift, int from, int to) {
    Box box;
    for (int y = from; y < to; ++y)
        for (int x = 0; x < 100; ++x) {
            const std::uint32_t p = d.at(x, y);
            if (((p >> shift) & 0xFF) < 128) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
        }
    return box;
}

TEST(FaceDrawing, TextsStartAtTheirLayoutAnchorsTopLeft) {
    // Texts that start with ink at the left edge of their first cell.
    const Drawn d = draw(nullptr, "8888", "8888", "8888");
    using namespace face_layout;
    const struct {
        const char* what;
        int shift;
        TextPlace place;
        int next_row;
    } rows[] = {
        {"Strecke", 16, distance_caption_place, distance_value_place.y},
        {"distance", 8, distance_value_place, clicks_caption_place.y},
        {"Mausklicks", 16, clicks_caption_place, clicks_value_place.y},
        {"clicks", 8, clicks_value_place, keystrokes_caption_place.y},
        {"Tastenanschlaege", 16, keystrokes_caption_place, keystrokes_value_place.y},
        {"keystrokes", 8, keystrokes_value_place, 100},
    };
    for (const auto& row : rows) {
        const Box box = ink(d, row.shift, row.place.y, row.next_row);
        ASSERT_LE(box.left, box.right) << row.what;
        // The anchor is the top-left corner of the first character cell, not the baseline.
        EXPECT_GE(box.left, row.place.x) << row.what;
        EXPECT_LE(box.left, row.place.x + 3) << row.what;
        EXPECT_LE(box.top, row.place.y + 5) << row.what;
        EXPECT_LT(box.bottom, row.next_row + 3) << row.what;
    }
    // Nothing paints a background behind the texts: no blue anywhere.
    EXPECT_TRUE(std::none_of(d.pixels.begin(), d.pixels.end(), [](std::uint32_t p) { return (p & 0xFF) != 0; }));
}

// While counting is paused the values keep their ink at a share of its
// strength and the pause mark stands in the value colour; captions stay as they are.
TEST(FaceDrawing, APausedFaceDimsItsValuesAndShowsThePauseMark) {
    const Drawn counting = draw(nullptr, "8888", "8888", "8888");
    const Drawn paused = draw(nullptr, "8888", "8888", "8888", true);
    std::uint32_t strongest_counting = 0, strongest_paused = 0;
    for (int y = face_layout::distance_value_place.y; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            strongest_counting = std::max(strongest_counting, (counting.at(x, y) >> 8) & 0xFF);
            strongest_paused = std::max(strongest_paused, (paused.at(x, y) >> 8) & 0xFF);
        }
    EXPECT_EQ(strongest_counting, 255u);
    EXPECT_NEAR(static_cast<int>(strongest_paused), 255 * face_layout::paused_value_percent / 100, 1);
    for (const face_layout::Bar& bar : face_layout::pause_mark_bars) {
        EXPECT_EQ(paused.at(bar.x, bar.y), 0x0000FF00u);
        EXPECT_EQ(paused.at(bar.x + bar.width - 1, bar.y + bar.height - 1), 0x0000FF00u);
        EXPECT_EQ(counting.at(bar.x, bar.y), 0u);
    }
    // The captions in red are drawn alike.
    for (std::size_t i = 0; i < counting.pixels.size(); ++i) {
        if (((counting.pixels[i] >> 16) & 0xFF) != 0) {
            ASSERT_EQ(paused.pixels[i], counting.pixels[i]) << i;
        }
    }
}

TEST(FaceDrawing, ValueFontIsTallerThanTheLabelFont) {
    const Drawn d = draw(nullptr, "8", "", "");
    const Box label = ink(d, 16, 6, 18);
    const Box value = ink(d, 8, 18, 34);
    EXPECT_GT(value.bottom - value.top, label.bottom - label.top);
}

TEST(FaceDrawing, PictureIsCopiedAtItsOwnSizeAndTheRestIsLeft) {
    SkinBitmap wide{120, 80, std::vector<std::uint32_t>(120 * 80, 0x000A141Eu)};
    const Drawn d = draw(&wide, "", "", "");
    EXPECT_EQ(d.at(99, 0) & 0xFFFFFF, 0x0A141Eu);  // cut at the face's edge
    EXPECT_EQ(d.at(99, 79) & 0xFFFFFF, 0x0A141Eu);
    EXPECT_EQ(d.at(99, 80) & 0xFFFFFF, 0x000000u);  // below the picture: the black start image
}

TEST(FaceDrawing, ColourValueIsTheUnmaskedSum) {
    EXPECT_EQ(color_ref({0, 140, 200}), static_cast<COLORREF>(0x00C88C00));
    EXPECT_EQ(color_ref({256, 0, 0}), static_cast<COLORREF>(0x00000100));
}

}  // namespace
}  // namespace pendolux::wingui
