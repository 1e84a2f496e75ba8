/*
 * Tests where the meter's tile goes when it sits on no monitor. place_on_monitors moves such a
 * tile fully onto the nearest monitor and returns nothing for a tile touching any monitor. At
 * start the corrected place is also written to config.dat. On a layout change monitors_changed
 * returns the new place only for a tile that was lost, and saves it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/app/start_up.h"
#include "core/config/config_file.h"
#include "core/config/config_record.h"
#include "core/config/program_state.h"
#include "core/monitors/current_monitors.h"
#include "core/monitors/tile_place.h"
#include "platform/fake/fake_platform.h"
#include "support/temp_folder.h"

namespace pendolux {
namespace {

// The smallest 32-bit place tests clamping without overflow and lands at the top-left corner 0,0.
constexpr std::int32_t int32_min = std::numeric_limits<std::int32_t>::min();
const std::vector<PixelRect> side_by_side = {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}};
const std::vector<PixelRect> primary_only = {{0, 0, 1920, 1080}};
const std::vector<PixelRect> laptop_left = {{-1920, 360, 1920, 1080}, {0, 0, 2560, 1440}};

// An empty result means the tile keeps its place.
std::string text_of(const std::optional<TilePlace>& place) {
    return place ? std::to_string(place->left) + "," + std::to_string(place->top) : "stays";
}

TEST(TilePlaceTest, OnlyATileOnNoMonitorMovesFullyOntoTheNearest) {
    struct Case {
        std::string name;
        std::vector<PixelRect> monitors;
        TilePlace place;
        std::string expected;
    };
    // Results show the tile's 100 px extent: a tile showing only one column or row is pulled in by
    // 100 px (3840 - 100 = 3740, 1080 - 100 = 980). A y inside the gap above the lower laptop
    // panel clamps to its top at 360. With no monitor known nothing moves.
    const Case cases[] = {
        {"on the primary", side_by_side, {100, 100}, "stays"},
        {"on the second monitor", side_by_side, {3000, 900}, "stays"},
        {"half off the left edge", side_by_side, {-50, 100}, "stays"},
        {"across the border", side_by_side, {1870, 500}, "stays"},
        {"one inner pixel on the monitor", side_by_side, {-98, -98}, "stays"},
        {"only its left column on the monitor", side_by_side, {3839, 100}, "3740,100"},
        {"only its top row on the monitor", side_by_side, {500, 1079}, "500,980"},
        {"second monitor unplugged", primary_only, {2500, 300}, "1820,300"},
        {"damaged record, as under Wine", side_by_side, {1427788397, 1994899806}, "3740,980"},
        {"far up and left", side_by_side, {int32_min, int32_min}, "0,0"},
        {"in the gap above a lower monitor", laptop_left, {-1000, 100}, "-1000,360"},
        {"no monitor known", {}, {1427788397, 1994899806}, "stays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text_of(place_on_monitors(c.monitors, c.place, 100)), c.expected);
    }
}

platform::MonitorInfo monitor(int x, int y, int width, int height) {
    platform::MonitorInfo info;
    info.x = x;
    info.y = y;
    info.width = width;
    info.height = height;
    return info;
}

class TileAtStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake_platform::reset();
        fake_platform::set_display_size(1920, 1080);
        set_data_folder(folder_.folder());
        config() = ConfigRecord{};
    }
    void TearDown() override { forget_monitor_layout(); }
    // Runs the start-up path with three empty callbacks, so only the measuring and record loading
    // take effect.
    void start() {
        measure_display_and_load_record({[] {}, [] {}, [] {}});
    }
    // The place in config.dat.
    TilePlace saved() const {
        // Reads config.dat back into a fresh record, showing what was actually written rather than
        // what is in memory.
        ConfigRecord record;
        load_config_file(record, folder_.file("config.dat"), 1920, 1080);
        return {record.window_x, record.window_y};
    }
    test::TempFolder folder_;
};

// The record a damaged file left (random bytes put the tile far away) and a
// place on a monitor unplugged since: both come back at start and are saved;
// a place on a monitor is left as it is.
TEST_F(TileAtStartTest, AStartBringsTheTileBackAndSavesThePlace) {
    struct Case {
        std::string name;
        std::vector<platform::MonitorInfo> monitors;
        TilePlace saved;
        TilePlace expected;
    };
    const Case cases[] = {
        {"damaged place", {monitor(0, 0, 1920, 1080)}, {1427788397, 1994899806}, {1820, 980}},
        {"monitor unplugged", {monitor(0, 0, 1920, 1080)}, {2500, 300}, {1820, 300}},
        {"on the second monitor", {monitor(0, 0, 1920, 1080), monitor(1920, 0, 1280, 1024)}, {2500, 300}, {2500, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first start creates config.dat, so the saved place below overwrites a real file.
        start();  // a first start writes config.dat
        config().window_x = c.saved.left;
        config().window_y = c.saved.top;
        save_config();
        fake_platform::set_monitors(c.monitors);
        // Clearing memory makes the second start take the place from the file.
        config() = ConfigRecord{};
        start();
        EXPECT_EQ(config().window_x, c.expected.left);
        EXPECT_EQ(config().window_y, c.expected.top);
        EXPECT_EQ(saved().left, c.expected.left);
        EXPECT_EQ(saved().top, c.expected.top);
        // Removing the file makes every case begin with a first start.
        std::filesystem::remove(folder_.file("config.dat"));
    }
}

// Monitors rearranged while running: the meter on a monitor that went away
// is told where to go, and that place is saved.
TEST_F(TileAtStartTest, ALayoutChangeMovesOnlyALostTile) {
    fake_platform::set_monitors({monitor(0, 0, 1920, 1080), monitor(1920, 0, 1920, 1080)});
    start();
    // Both monitors still cover 2500,300, so nothing moves. After the second monitor is removed,
    // the same place moves to 1820,300 and is saved.
    EXPECT_EQ(text_of(monitors_changed({2500, 300})), "stays");
    fake_platform::set_monitors({monitor(0, 0, 1920, 1080)});
    EXPECT_EQ(text_of(monitors_changed({2500, 300})), "1820,300");
    EXPECT_EQ(text_of(saved()), "1820,300");
}

}  // namespace
}  // namespace pendolux
