// The menu never opens over the meter: a click on an item there would reach
// the meter's box too, and the main loop would drag the meter or store its
// place instead of running the item.
#include "core/app/menu_place.h"

#include <gtest/gtest.h>

namespace pendolux {
namespace {

TEST(MenuPlace, KeepsEveryItemOffTheMeterAndTheMenuOnTheScreen) {
    constexpr int w = 150, h = 140, screen_w = 1280, screen_h = 1024;
    const struct {
        const char* name;
        int x, y;
        MeterPlace meter;
        MeterPlace expected;
    } cases[] = {
        {"tray click far from the meter: at the pointer", 1200, 1010, {590, 462}, {1130, 884}},
        {"right-click on the meter: beside it, on the right", 640, 512, {590, 462}, {690, 512}},
        {"meter at the right edge: on its left", 1230, 512, {1180, 462}, {1030, 512}},
        {"pointer just left of the meter: moved clear", 585, 470, {590, 462}, {690, 470}},
        {"pointer just below the meter: at the pointer", 640, 563, {590, 462}, {640, 563}},
        {"meter at the bottom: beside it, kept on the screen", 640, 1000, {590, 924}, {690, 884}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MeterPlace place = menu_place(c.x, c.y, w, h, c.meter, screen_w, screen_h);
        EXPECT_EQ(place.left, c.expected.left);
        EXPECT_EQ(place.top, c.expected.top);
        EXPECT_FALSE(place.left < c.meter.left + 100 && c.meter.left < place.left + w &&
                     place.top < c.meter.top + 100 && c.meter.top < place.top + h);
    }
}

TEST(MenuPlace, AMeterAsWideAsTheScreenLeavesOnlyBelowOrAbove) {
    // A 100-pixel-wide screen: no room beside the meter.
    EXPECT_EQ(menu_place(50, 50, 80, 60, {0, 0}, 100, 400).top, 100);
    EXPECT_EQ(menu_place(50, 350, 80, 60, {0, 300}, 100, 400).top, 240);
    // No room anywhere: at the pointer, as before.
    EXPECT_EQ(menu_place(50, 50, 80, 60, {0, 0}, 100, 120).top, 50);
}

}  // namespace
}  // namespace pendolux
