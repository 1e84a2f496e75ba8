/*
 * Checks the order of steps in measure_display_and_load_record: it loads the record, and when the
 * record has no usable calibration it saves, then shows the message, then opens the settings. The
 * three callbacks only log their call, and the message callback also logs whether config.dat
 * already exists at that moment, which proves the save came first.
 */
#include "core/app/start_up.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/config/config_file.h"
#include "core/config/program_state.h"
#include "core/measure/display_size.h"
#include "platform/fake/fake_platform.h"
#include "support/temp_folder.h"

namespace pendolux {
namespace {

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake_platform::reset();
        // The fake display is 1280 by 1024, which the first start must report back through
        // display_width and display_height.
        fake_platform::set_display_size(1280, 1024);
        set_data_folder(folder_.folder());
        config() = ConfigRecord{};
    }

    std::string start() {
        std::string steps;
        const std::string file = folder_.file("config.dat");
        measure_display_and_load_record(
            {[&] { steps += "loaded "; },
             [&] { steps += std::filesystem::exists(file) ? "message(saved) " : "message(unsaved) "; },
             [&] { steps += "settings "; }});
        return steps;
    }

    test::TempFolder folder_;
};

// The fresh record is on disk before the message can keep the start waiting.
TEST_F(StartUpTest, FirstStartSavesThenAsksForTheDisplay) {
    EXPECT_EQ(start(), "loaded message(saved) settings ");
    EXPECT_EQ(display_width(), 1280);
    EXPECT_EQ(display_height(), 1024);
}

// A start cut short before the settings were applied asks again, keeping the
// totals and the reset time; a calibrated record only loads.
TEST_F(StartUpTest, LaterStartsAskOnlyWithoutACalibration) {
    const struct {
        const char* name;
        double cm_per_px_x, cm_per_px_y;
        const char* steps;
    } cases[] = {
        {"calibrated", 0.03, 0.03, "loaded "},
        {"interrupted first start", 0.0, 0.0, "loaded message(saved) settings "},
        {"one factor unusable", 0.03, 0.0, "loaded message(saved) settings "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder_.file("config.dat"));
        config() = ConfigRecord{};
        start();
        // The stamp and a distance of 1234 are saved before the second start, which must keep both
        // whether or not it asks again.
        const auto stamp = config().reset_stamp;
        config().distance = 1234;
        // A zero in either factor counts as uncalibrated and brings the message and settings back.
        config().cm_per_px_x = c.cm_per_px_x;
        config().cm_per_px_y = c.cm_per_px_y;
        save_config();
        config() = ConfigRecord{};
        EXPECT_EQ(start(), c.steps);
        EXPECT_EQ(config().distance.load(), 1234);
        EXPECT_EQ(config().reset_stamp, stamp);
    }
}

}  // namespace
}  // namespace pendolux
