/*
 * Drives run_loop_pass one pass at a time on the fake platform: each pass takes at most one queued
 * event, follows the left button to drag the meter, and reports through callbacks what the front
 * end was asked to do. In these tests it returns false after quit and when the pointer has left
 * the meter with nothing queued. launch_menu_item is checked on its own against a table of
 * launchers.
 */
#include "core/app/main_loop_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/config/program_state.h"
#include "core/measure/counting_hold.h"
#include "platform/fake/fake_platform.h"
#include "platform/key_codes.h"
#include "support/temp_folder.h"

namespace pendolux {
namespace {

LoopEvent menu(int id) { return {LoopEvent::Kind::menu, TrayMessage::other, id}; }

class MainLoopRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake_platform::reset();
        set_data_folder(folder_.folder());
        config() = ConfigRecord{};
    }

    // What the front end was asked to do, in order.
    bool pass() {
        // Callbacks in order: the meter's place, a second query fixed to true, opening the menu at
        // a point, hiding or showing, moving the meter (which also updates meter_), and launching
        // an item.
        return run_loop_pass(state_, events_,
                             {[this] { return meter_; }, [] { return true; },
                              [this](int x, int y) { done_.push_back("menu at " + at(x, y)); },
                              [this](bool hidden) { done_.push_back(hidden ? "hide" : "show"); },
                              [this](int left, int top) {
                                  meter_ = {left, top};
                                  done_.push_back("move to " + at(left, top));
                              },
                              [this](int id) { done_.push_back("item " + std::to_string(id)); }});
    }
    static std::string at(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

    test::TempFolder folder_;
    MainLoopState state_;
    std::deque<LoopEvent> events_;
    // The meter's top-left corner starts at 200,300.
    MeterPlace meter_{200, 300};
    std::vector<std::string> done_;
};

TEST_F(MainLoopRunTest, TakesOneEventPerPassAndGoesOnWhileEventsWait) {
    fake_platform::set_pointer(10, 10);
    events_ = {menu(menu_info), menu(menu_quit)};
    EXPECT_TRUE(pass());
    EXPECT_EQ(done_, std::vector<std::string>{"item 3"});
    EXPECT_FALSE(pass());
    EXPECT_EQ(done_, (std::vector<std::string>{"item 3", "item 4"}));
    EXPECT_TRUE(events_.empty());
}

// Pressing at 250,350, 50 past the corner each way, and moving to 400,500 puts the corner at
// 350,450, so the grab offset is kept; the first pass already moves, to the unchanged 200,300.
TEST_F(MainLoopRunTest, DragMovesTheMeterAndReleaseStoresWhereItLies) {
    fake_platform::set_pointer(250, 350);
    fake_platform::set_key_down(vk::lbutton, true);
    EXPECT_TRUE(pass());
    fake_platform::set_pointer(400, 500);
    EXPECT_TRUE(pass());
    EXPECT_EQ(done_, (std::vector<std::string>{"move to 200,300", "move to 350,450"}));
    // Nothing is saved while dragging; the release writes window_x and window_y to config.dat.
    EXPECT_FALSE(std::filesystem::exists(folder_.file("config.dat")));

    fake_platform::set_key_down(vk::lbutton, false);
    EXPECT_TRUE(pass());  // the pointer still rests on the meter
    EXPECT_EQ(config().window_x, 350);
    EXPECT_EQ(config().window_y, 450);
    EXPECT_TRUE(std::filesystem::exists(folder_.file("config.dat")));
    fake_platform::set_pointer(10, 10);
    EXPECT_FALSE(pass());
}

// A drag needs the button held on the meter: a click made elsewhere (or a
// quick click on it) before a pass must not pull its centre under the pointer.
TEST_F(MainLoopRunTest, AClickOverBeforeThePassStartsNoDrag) {
    fake_platform::set_pointer(10, 10);
    // tap_key presses and releases between passes, so no pass sees a held button and no drag
    // starts.
    fake_platform::tap_key(vk::lbutton);
    fake_platform::set_pointer(250, 360);
    EXPECT_TRUE(pass());
    fake_platform::tap_key(vk::lbutton);
    EXPECT_TRUE(pass());
    EXPECT_EQ(done_, std::vector<std::string>{});
    EXPECT_EQ(meter_.left, 200);
    EXPECT_EQ(meter_.top, 300);
}

TEST_F(MainLoopRunTest, MenuItemsReachTheirLaunchers) {
    std::string launched;
    const MenuLaunchers launchers{[&] { launched += "settings "; },
                                  [&] { launched += "chooser "; },
                                  [&] { launched += "creator "; },
                                  [&] { launched += "reset "; },
                                  [&] { launched += "info "; },
                                  [&] { launched += "quit "; },
                                  [&] { launched += counting_paused() ? "paused " : "counting "; }};
    // Ids 0 and 8 match no item and launch nothing; the pause launcher runs after the toggle, so
    // it sees paused the first time and counting the second.
    for (const int id : {int{menu_settings}, int{menu_skin_chooser}, int{menu_skin_creator}, int{menu_reset},
                         int{menu_info}, int{menu_pause}, int{menu_quit}, int{menu_pause}, 0, 8})
        launch_menu_item(id, launchers);
    EXPECT_EQ(launched, "settings chooser creator reset info paused quit counting ");
    // Each choice reached pause.dat beside config.dat.
    EXPECT_TRUE(std::filesystem::exists(folder_.file("pause.dat")));
}

}  // namespace
}  // namespace pendolux
