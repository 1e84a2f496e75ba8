// Redrawing only the changed value rows must leave exactly the pixels that
// drawing the whole face each time leaves, whatever the sequence of texts,
// colours and pictures.
#include "gui/qt/face_value_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/display/value_text.h"
#include "gui/qt/face_drawing.h"
#include "gui/qt/picture_loader.h"
#include "support/qt_application.h"

namespace pendolux::gui {
namespace {

// One frame of the face: the picture (nullptr for none), caption and value colours, and the three
// value texts in the order distance, clicks, keystrokes.
struct Step {
    const QImage* picture;
    ColorTriple label, value;
    ValueTexts texts;
};

// A named sequence of frames played in order on one cache, so each step starts from what the steps
// before it left.
struct Case {
    const char* name;
    std::vector<Step> steps;
};

class FaceValueRowsTest : public ::testing::Test {
protected:
    // Every test here draws with Qt, so the suite creates the application once before any of them.
    static void SetUpTestSuite() { test::qt_application(); }
};

// A picture whose every pixel differs from its neighbours: a row restored
// from the wrong place or left stale shows.
QImage grainy_picture(int width, int height, std::uint32_t seed) {
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A linear congruential step; the unsigned arithmetic wraps modulo 2^32, and the same
            // seed always gives the same picture.
            seed = seed * 1664525u + 1013904223u;
            // Red comes from the seed's top byte; green and blue follow x and y, staying within
            // 0..255 for pictures up to 128 pixels across; pixels where x + y is a multiple of 7
            // are half transparent, so the handling of alpha is compared too.
            picture.setPixel(x, y, qRgba(static_cast<int>(seed >> 24), x * 2, y * 2, (x + y) % 7 == 0 ? 128 : 255));
        }
    return picture;
}

// Plays the steps on two faces, one drawn whole each time (as draw_face
// alone does) and one through the row cache; both must match after each step.
void expect_same_as_whole_drawing(const Case& test_case) {
    QImage whole = make_face_image();
    QImage cached = make_face_image();
    // One FaceValueRows for the whole case: its kept state must follow every change the steps
    // make.
    FaceValueRows rows;
    int index = 0;
    for (const Step& step : test_case.steps) {
        draw_face(whole, step.picture, step.label, step.value, step.texts[0], step.texts[1], step.texts[2]);
        rows.draw(cached, step.picture, step.label, step.value, step.texts);
        // ASSERT leaves only this helper, so a failing case stops at its first differing step
        // while later cases in the caller's loop still run.
        ASSERT_EQ(cached, whole) << test_case.name << ", step " << index << ": '" << step.texts[0] << "' '"
                                 << step.texts[1] << "' '" << step.texts[2] << "'";
        ++index;
    }
}

TEST_F(FaceValueRowsTest, ChangedRowsGiveTheSamePixelsAsAWholeDrawing) {
    const QImage builtin = builtin_skin_picture();
    const QImage grainy = grainy_picture(100, 100, 7);
    const QImage other_grainy = grainy_picture(120, 110, 99);  // larger: cut at the face's edge
    // Smaller than the face, so part of the face lies outside the picture.
    const QImage small = grainy_picture(60, 40, 3);
    const ColorTriple grey{100, 100, 100}, blue{0, 140, 200}, red{255, 0, 0}, white{255, 255, 255};
    // The texts most cases start from and return to; each is twelve characters wide.
    const ValueTexts start{"   512.29 cm", "        1259", "       71648"};
    // Each case changes one thing at a time: texts in one row or all of them, texts wider or
    // narrower than twelve characters and empty ones, the caption or value colour (red 300 lies
    // outside a byte), and the picture, swapped among sizes or dropped.
    const std::vector<Case> cases{
        {"same texts twice", {{&builtin, grey, blue, start}, {&builtin, grey, blue, start}}},
        {"one row changing",
         {{&builtin, grey, blue, start},
          {&builtin, grey, blue, {"   512.30 cm", "        1259", "       71648"}},
          {&builtin, grey, blue, {"   512.30 cm", "        1260", "       71648"}},
          {&builtin, grey, blue, {"   512.30 cm", "        1260", "       71649"}}}},
        {"all rows changing",
         {{&grainy, grey, blue, start},
          {&grainy, grey, blue, {"    99 cm", "  1000000000", "          -1"}},
          {&grainy, grey, blue, {"      1.00 m", "   999999999", "           0"}}}},
        {"widths shrinking and growing",
         {{&grainy, white, red, {"21474.836 km", "   2147483647", "  -2147483648"}},
          {&grainy, white, red, {"", "", ""}},
          {&grainy, white, red, {"W", "-", "."}},
          {&grainy, white, red, {"            ", "MMMMMMMMMMMMMMM", "\xE4\xC4gyjpq|"}},
          {&grainy, white, red, {"   512.29 cm", "        1259", "       71648"}}}},
        {"colour changes",
         {{&builtin, grey, blue, start},
          {&builtin, red, blue, start},
          {&builtin, red, white, start},
          {&builtin, red, white, {"   512.31 cm", "        1259", "       71648"}},
          {&builtin, {300, 0, 0}, white, {"   512.32 cm", "        1259", "       71648"}}}},
        {"skin changes",
         {{&builtin, grey, blue, start},
          {&grainy, grey, blue, start},
          {&other_grainy, grey, blue, {"   512.30 cm", "        1259", "       71648"}},
          {&small, grey, blue, {"   512.31 cm", "        1259", "       71648"}},
          {nullptr, grey, blue, {"   512.32 cm", "        1260", "       71648"}},
          {&grainy, grey, blue, {"   512.33 cm", "        1260", "       71648"}}}},
        {"picture smaller than the face",
         {{&small, grey, blue, start},
          {&small, grey, blue, start},
          {&small, grey, blue, {"   512.30 cm", "        1259", "       71648"}},
          {&small, grey, blue, {"   512.30 cm", "  1000000000", "       71648"}}}},
        {"no picture",
         {{nullptr, grey, blue, start},
          {nullptr, grey, blue, {"   512.30 cm", "        1259", "       71648"}},
          {nullptr, grey, blue, {"      1.00 m", "        1260", "       71650"}}}},
    };
    for (const Case& test_case : cases) expect_same_as_whole_drawing(test_case);
}

// The texts a stream of input brings, from centimetres to kilometres and
// counts across their width change, one or two rows at a time.
TEST_F(FaceValueRowsTest, AStreamOfTotalsGivesTheSamePixelsAsWholeDrawings) {
    const QImage builtin = builtin_skin_picture();
    Case stream{"stream", {}};
    // Distance grows by 7 cm for the first 200 steps, reaching 1400 cm, past the switch from cm to
    // m, then by 104729 cm a step, ending at 20947200 cm, past 100000 cm where kilometres begin.
    std::int32_t distance = 0, clicks = 999999990, keystrokes = -3;
    for (int step = 0; step < 400; ++step) {
        distance += step < 200 ? 7 : 104729;
        // Keystrokes go -2, -1, 0 at steps 0, 5 and 10 and reach 77; clicks rise every 20th step
        // from 999999990 to 1000000010, passing 1000000000 at step 180, where the count text grows
        // by a character.
        if (step % 5 == 0) ++keystrokes;
        if (step % 20 == 0) ++clicks;
        stream.steps.push_back(
            {&builtin,
             {100, 100, 100},
             {0, 140, 200},
             {distance_value_text(distance), count_value_text(clicks), count_value_text(keystrokes)}});
    }
    expect_same_as_whole_drawing(stream);
}

// The pause begins and ends between changes of the totals: the dimmed values
// and the mark come and go as a whole drawing would have them.
TEST_F(FaceValueRowsTest, PausingGivesTheSamePixelsAsAWholeDrawing) {
    const QImage builtin = builtin_skin_picture();
    const QImage small = grainy_picture(60, 40, 5);
    // Runs once with the built-in picture and once with a small grainy one that leaves most of the
    // face uncovered, each on fresh faces and a fresh cache.
    for (const QImage* picture : {&builtin, &small}) {
        QImage whole = make_face_image();
        QImage cached = make_face_image();
        FaceValueRows rows;
        // The pause begins with no text change, holds unchanged, holds while a count changes, ends
        // together with a distance change, and begins again together with two changes.
        const std::vector<std::pair<ValueTexts, bool>> steps{
            {{"   512.29 cm", "        1259", "       71648"}, false},
            {{"   512.29 cm", "        1259", "       71648"}, true},
            {{"   512.29 cm", "        1259", "       71648"}, true},
            {{"   512.29 cm", "        1260", "       71648"}, true},
            {{"   512.30 cm", "        1260", "       71648"}, false},
            {{"   512.31 cm", "        1260", "       71649"}, true},
        };
        int index = 0;
        for (const auto& [texts, paused] : steps) {
            draw_face(whole, picture, {100, 100, 100}, {0, 140, 200}, texts[0], texts[1], texts[2], paused);
            rows.draw(cached, picture, {100, 100, 100}, {0, 140, 200}, texts, paused);
            ASSERT_EQ(cached, whole) << "step " << index << (picture == &small ? " (small picture)" : "");
            ++index;
        }
    }
}

TEST_F(FaceValueRowsTest, AFaceChangedBehindItsBackIsDrawnWhole) {
    const QImage picture = grainy_picture(100, 100, 11);
    QImage face = make_face_image();
    FaceValueRows rows;
    const ValueTexts texts{"   512.29 cm", "        1259", "       71648"};
    rows.draw(face, &picture, {1, 2, 3}, {200, 200, 0}, texts);
    // The face is overwritten behind the cache's back; the next draw brings no new text, yet must
    // notice this and draw everything again.
    face.fill(Qt::white);
    rows.draw(face, &picture, {1, 2, 3}, {200, 200, 0}, texts);
    QImage whole = make_face_image();
    draw_face(whole, &picture, {1, 2, 3}, {200, 200, 0}, texts[0], texts[1], texts[2]);
    EXPECT_EQ(face, whole);
}

}  // namespace
}  // namespace pendolux::gui
