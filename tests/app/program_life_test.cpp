// Start-up in its fixed order through a front end's table of actions, and the
// ways out: the record saved once loaded, never before, then the front end's end.
#include "core/app/program_life.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/config/config_file.h"
#include "core/config/program_state.h"
#include "platform/fake/fake_platform.h"
#include "support/temp_folder.h"

namespace pendolux {
namespace {

class ProgramLifeTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake_platform::reset();
        fake_platform::set_display_size(1280, 1024);
        set_data_folder(folder_.folder());
        config() = ConfigRecord{};
    }

    // Every action notes its step; `meter` says whether the meter can be made.
    ShellActions recording_actions(bool meter = true) {
        const auto note = [this](std::string step) { return [this, step] { steps_ += step + " "; }; };
        return {
            .show_first_start_message = note("message"),
            .open_settings_dialog = note("settings"),
            .load_skin_picture = note("skin"),
            .load_tray_icon_picture = note("tray-picture"),
            .enter_program_folder = note("folder"),
            .create_meter =
                [this, meter] {
                    steps_ += meter ? "meter " : "no-meter ";
                    return meter;
                },
            .watch_meter_box = note("watch"),
            .totals_changed = [] {},
            .start_timer =
                [this](std::chrono::milliseconds period, std::function<void()> tick) {
                    steps_ += "timer-" + std::to_string(period.count()) + " ";
                    ticks_.push_back(std::move(tick));
                },
            .create_menu = note("menu"),
            .add_tray_icon = note("tray-icon"),
            .run_loop = note("loop"),
            // Seen by the test that outlives the process it ends: on stderr.
            .end_process = [this] { std::fprintf(stderr, "%s| saved %d\n", steps_.c_str(), saved_clicks()); },
        };
    }

    int saved_clicks() const {
        ConfigRecord saved;
        if (!std::filesystem::exists(folder_.file("config.dat"))) return -1;
        load_config_file(saved, folder_.file("config.dat"), 1280, 1024);
        return saved.clicks.load();
    }

    test::TempFolder folder_;
    std::string steps_;
    std::vector<std::function<void()>> ticks_;
};

// One test, in this order, since the loaded record and the sampler belong to the process.
TEST_F(ProgramLifeTest, StartsInOrderAndEveryWayOutSavesTheLoadedRecord) {
    // Before the record is loaded a way out saves nothing: zeros would replace config.dat.
    config().clicks = 5;
    EXPECT_EXIT(quit_program(), ::testing::ExitedWithCode(0), "^$");
    EXPECT_FALSE(std::filesystem::exists(folder_.file("config.dat")));

    // The meter cannot be made: nothing after it, the fresh record saved.
    EXPECT_EXIT(run_program(recording_actions(false)), ::testing::ExitedWithCode(0),
                "^message settings skin tray-picture folder no-meter \\| saved 0\n$");
    std::filesystem::remove(folder_.file("config.dat"));  // the first start again, in this process

    // A first start, whole.
    run_program(recording_actions());
    EXPECT_EQ(steps_,
              "message settings skin tray-picture folder meter watch timer-60000 timer-5000 menu tray-icon loop ");
    ASSERT_EQ(ticks_.size(), 2u);
    config().clicks = 7;
    ticks_[1]();  // the save timer's tick
    EXPECT_EQ(saved_clicks(), 7);

    // Any way out: what was counted since the last save is saved, then the front end ends.
    config().clicks = 9;
    EXPECT_EXIT(quit_program(), ::testing::ExitedWithCode(0), "\\| saved 9\n$");
    config().clicks = 11;
    quit_saving();  // the toolkit's exit path ends the process itself
    EXPECT_EQ(saved_clicks(), 11);
}

TEST_F(ProgramLifeTest, ALaterStartAsksNothing) {
    config().clicks = 3;
    config().cm_per_px_x = config().cm_per_px_y = 0.025;  // a calibrated record
    save_config();
    config() = ConfigRecord{};
    steps_.clear();
    ShellActions actions = recording_actions();
    run_program(actions);
    EXPECT_EQ(steps_, "skin tray-picture folder meter watch timer-60000 timer-5000 menu tray-icon loop ");
    EXPECT_EQ(config().clicks.load(), 3);
}

}  // namespace
}  // namespace pendolux
