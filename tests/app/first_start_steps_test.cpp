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
        fake_platform::set_display_size(1280, 1024);
        set_program_folder(folder_.folder());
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

TEST_F(StartUpTest, LaterStartsOnlyLoad) {
    start();
    config().distance = 1234;
    save_config();
    config() = ConfigRecord{};
    EXPECT_EQ(start(), "loaded ");
    EXPECT_EQ(config().distance.load(), 1234);
}

}  // namespace
}  // namespace pendolux
