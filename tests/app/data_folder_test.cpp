// Where the files live, and one running program per folder (fake platform).
#include "core/app/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/config/program_state.h"
#include "platform/fake/fake_platform.h"
#include "support/temp_folder.h"

namespace pendolux {
namespace {

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake_platform::reset();
        set_program_folder("/untouched/");
        set_unwritable_program_folder("");
    }
    void TearDown() override { fake_platform::reset(); }
    test::TempFolder temp;
    std::string own = temp.file("program/");
    std::string user = temp.file("home/.local/share/pendolux/");
};

TEST_F(DataFolderTest, ChoosesAFolderThatCanBeWritten) {
    const struct {
        const char* name;
        bool own_writable;
        bool installer_marked;
        bool user_known;
        bool files_beside_program;
    } cases[] = {
        {"portable: the program's own folder", true, false, true, true},
        {"installed read-only: the per-user folder", false, false, true, false},
        {"installed for one user by the installer: the per-user folder", true, true, true, false},
        {"no per-user folder known: the program's folder all the same", false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::filesystem::remove_all(temp.file("home"));
        std::filesystem::remove_all(own);
        std::filesystem::create_directories(own);
        if (c.installer_marked) std::ofstream(own + installed_program_marker).put('\n');
        fake_platform::set_folder_writable(own, c.own_writable);
        if (c.user_known) fake_platform::set_user_data_folder(user);

        ASSERT_EQ(settle_data_folder(own), DataFolderStart::ready);
        const std::string expected = c.files_beside_program ? own : user;
        EXPECT_EQ(program_folder(), expected);
        EXPECT_EQ(unwritable_program_folder(), c.files_beside_program ? "" : own);
        EXPECT_TRUE(fake_platform::folder_locked_here(expected));
        // The per-user folder is made only when it is needed.
        EXPECT_EQ(std::filesystem::is_directory(user), !c.files_beside_program);
    }
}

TEST_F(DataFolderTest, ASecondInstanceEndsWithoutTouchingAnything) {
    std::filesystem::create_directories(own);
    fake_platform::hold_folder_lock_elsewhere(own);
    EXPECT_EQ(settle_data_folder(own), DataFolderStart::already_running);
    EXPECT_EQ(program_folder(), "/untouched/");
    EXPECT_TRUE(std::filesystem::is_empty(own));

    // Both copies of a read-only install meet in the same per-user folder.
    fake_platform::reset();
    fake_platform::set_folder_writable(own, false);
    fake_platform::set_user_data_folder(user);
    fake_platform::hold_folder_lock_elsewhere(user);
    EXPECT_EQ(settle_data_folder(own), DataFolderStart::already_running);
    EXPECT_EQ(program_folder(), "/untouched/");
}

}  // namespace
}  // namespace pendolux
