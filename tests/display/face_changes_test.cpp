// Which rows of the face go out again: exactly those that differ, in runs.
#include "core/display/face_changes.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/measure/counting_hold.h"

namespace pendolux {
namespace {

TEST(FaceChanges, OnlyRowsThatDifferAreSentAndThenKnownAsSent) {
    constexpr int width = 4, height = 8;
    std::vector<std::uint32_t> before(width * height, 0), now(width * height, 0);
    EXPECT_TRUE(changed_rows(now.data(), before.data(), width, height).empty());

    for (const int row : {0, 2, 3, 4, 7}) now[row * width + (row % width)] = 0x00FF00u + static_cast<unsigned>(row);
    EXPECT_EQ(changed_rows(now.data(), before.data(), width, height), (std::vector<RowRun>{{0, 1}, {2, 3}, {7, 1}}));
    EXPECT_EQ(before, now);
    EXPECT_TRUE(changed_rows(now.data(), before.data(), width, height).empty());

    // The last pixel of a row counts as much as the first.
    now[5 * width + width - 1] = 1;
    EXPECT_EQ(changed_rows(now.data(), before.data(), width, height), (std::vector<RowRun>{{5, 1}}));
}

TEST(FaceChanges, AFaceIsRedrawnWhenAnyTotalColourOrPictureDiffers) {
    ConfigRecord record;
    record.distance = 10;
    record.clicks = 20;
    record.keystrokes = 30;
    const int picture = 0, other_picture = 0;
    const ShownFace shown = face_to_show(record, {1, 2, 3}, {4, 5, 6}, &picture);
    EXPECT_NE(shown, ShownFace{});  // nothing drawn yet differs from everything
    EXPECT_EQ(shown, face_to_show(record, {1, 2, 3}, {4, 5, 6}, &picture));
    EXPECT_NE(shown, face_to_show(record, {1, 2, 4}, {4, 5, 6}, &picture));
    EXPECT_NE(shown, face_to_show(record, {1, 2, 3}, {4, 5, 7}, &picture));
    EXPECT_NE(shown, face_to_show(record, {1, 2, 3}, {4, 5, 6}, &other_picture));
    for (auto* total : {&record.distance, &record.clicks, &record.keystrokes}) {
        total->store(total->load() + 1);
        EXPECT_NE(shown, face_to_show(record, {1, 2, 3}, {4, 5, 6}, &picture));
        total->store(total->load() - 1);
    }
}

// The pause is part of what the face shows: the face is redrawn when it begins and ends.
TEST(FaceChanges, AFaceIsRedrawnWhenThePauseBeginsOrEnds) {
    const ConfigRecord record;
    const int picture = 0;
    const ShownFace counting = face_to_show(record, {1, 2, 3}, {4, 5, 6}, &picture);
    set_counting_paused(true);
    const ShownFace paused = face_to_show(record, {1, 2, 3}, {4, 5, 6}, &picture);
    set_counting_paused(false);
    EXPECT_TRUE(paused.paused);
    EXPECT_FALSE(counting.paused);
    EXPECT_NE(paused, counting);
    EXPECT_EQ(counting, face_to_show(record, {1, 2, 3}, {4, 5, 6}, &picture));
}

}  // namespace
}  // namespace pendolux
