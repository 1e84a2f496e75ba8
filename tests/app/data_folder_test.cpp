// Where the files live, and one running program per folder (fake platform).
#include "core/app/data_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "core/config/config_file.h"
#include "core/config/program_state.h"
#include "core/config/write_failures.h"
#include "platform/fake/fake_platform.h"
#include "support/temp_folder.h"

namespace pendolux {
namespace {

// Each test starts on a reset fake platform with the data folder set to a path that is never
// created, so a settle that gives up leaves it visible; own and user are the program folder and
// the per-user folder in one temporary tree.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake_platform::reset();
        set_data_folder("/untouched/");
        set_unwritable_program_folder("");
    }
    void TearDown() override { fake_platform::reset(); }
    test::TempFolder temp;
    std::string own = temp.file("program/");
    std::string user = temp.file("home/.local/share/pendolux/");
};

// Files stay beside the program when it is writable there and carries no installer marker, or when
// no per-user folder is known at all; otherwise the per-user folder is used and the program folder
// is recorded as unwritable.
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
        // The loop shares one fixture, so SetUp is run again and both folders are rebuilt from
        // nothing for each case.
        SetUp();
        std::filesystem::remove_all(temp.file("home"));
        std::filesystem::remove_all(own);
        std::filesystem::create_directories(own);
        // Only the marker file's presence matters; it holds a single newline.
        if (c.installer_marked) std::ofstream(own + installed_program_marker).put('\n');
        // Writability is what the fake platform reports, not the real permissions.
        fake_platform::set_folder_writable(own, c.own_writable);
        if (c.user_known) fake_platform::set_user_data_folder(user);

        ASSERT_EQ(settle_data_folder(own), DataFolderStart::ready);
        const std::string expected = c.files_beside_program ? own : user;
        EXPECT_EQ(data_folder(), expected);
        EXPECT_EQ(unwritable_program_folder(), c.files_beside_program ? "" : own);
        // The chosen folder is locked for this process, which is how a second copy finds it taken.
        EXPECT_TRUE(fake_platform::folder_locked_here(expected));
        // The per-user folder is made only when it is needed.
        EXPECT_EQ(std::filesystem::is_directory(user), !c.files_beside_program);
    }
}

// A lock held elsewhere on the folder that would be chosen returns already_running, without
// setting the data folder or creating anything in it.
TEST_F(DataFolderTest, ASecondInstanceEndsWithoutTouchingAnything) {
    std::filesystem::create_directories(own);
    fake_platform::hold_folder_lock_elsewhere(own);
    EXPECT_EQ(settle_data_folder(own), DataFolderStart::already_running);
    EXPECT_EQ(data_folder(), "/untouched/");
    EXPECT_TRUE(std::filesystem::is_empty(own));

    // Both copies of a read-only install meet in the same per-user folder.
    fake_platform::reset();
    fake_platform::set_folder_writable(own, false);
    fake_platform::set_user_data_folder(user);
    fake_platform::hold_folder_lock_elsewhere(user);
    EXPECT_EQ(settle_data_folder(own), DataFolderStart::already_running);
    EXPECT_EQ(data_folder(), "/untouched/");
}

// A record left in one folder at a start where only the other could be
// written: the files stay with the record that carries on (the same reset,
// larger totals), the log and the pause go along, and a move is told once.
TEST_F(DataFolderTest, TheFilesGoWithTheNewestRecord) {
    // A reset stamp and a keystroke total are enough to tell which of two records carries on.
    struct Record {
        const char* stamp;
        std::int32_t keystrokes;
    };
    // Cases read: with the same stamp the larger total wins; with different stamps each record
    // stays where it is, and the per-user one is never overwritten; a fresh copy ignores a
    // per-user record and starts beside itself; a read-only program folder sends its record to the
    // per-user folder, and a read-only per-user folder sends the newer record beside the program;
    // only these two moves raise a notice.
    const struct {
        const char* name;
        std::optional<Record> own_record, user_record;
        bool own_writable, user_writable;
        bool files_beside_program;
        std::optional<std::int32_t> keystrokes;  // in the chosen folder afterwards; none: a first start
        bool moved;
    } cases[] = {
        {"the program's record is newer", Record{"01.01.2020 um 00:00:00", 1300},
         Record{"01.01.2020 um 00:00:00", 1200}, true, true, true, 1300, false},
        {"the per-user record is newer: it stays the data", Record{"01.01.2020 um 00:00:00", 1284},
         Record{"01.01.2020 um 00:00:00", 1364}, true, true, false, 1364, false},
        {"records of different resets: each stays where it is", Record{"02.01.2020 um 00:00:00", 5},
         Record{"01.01.2020 um 23:59:59", 9000}, true, true, true, 5, false},
        {"another copy's per-user record is never overwritten", Record{"02.01.2020 um 00:00:00", 5},
         Record{"01.01.2020 um 23:59:59", 9000}, false, true, false, 9000, false},
        {"equal records: beside the program", Record{"01.01.2020 um 00:00:00", 7}, Record{"01.01.2020 um 00:00:00", 7},
         true, true, true, 7, false},
        {"a fresh copy starts beside itself", std::nullopt, Record{"01.01.2020 um 00:00:00", 9000}, true, true, true,
         std::nullopt, false},
        {"program folder read-only: the record moves to the per-user folder", Record{"01.01.2020 um 00:00:00", 1334},
         std::nullopt, false, true, false, 1334, true},
        {"per-user folder read-only: the newer record moves beside the program", Record{"01.01.2020 um 00:00:00", 1334},
         Record{"01.01.2020 um 00:00:00", 1364}, true, false, true, 1364, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::vector<WriteFailureNotice> notices;
        set_write_failure_listener([&](const WriteFailureNotice& notice) { notices.push_back(notice); });
        std::filesystem::remove_all(temp.file("home"));
        std::filesystem::remove_all(own);
        std::filesystem::create_directories(own);
        std::filesystem::create_directories(user);
        // put writes config.dat and tags log.dat and pause.dat with the same total, so the checks
        // can see whose three files ended up in the chosen folder.
        const auto put = [](const std::string& folder, const std::optional<Record>& record) {
            if (!record) return;
            ConfigRecord r;
            // Copies 22 characters of the stamp into the record's fixed array.
            std::copy_n(record->stamp, 22, r.reset_stamp.begin());
            r.keystrokes = record->keystrokes;
            save_config_file(r, folder + "config.dat");
            std::ofstream(folder + "log.dat", std::ios::binary) << "log of " << record->keystrokes;
            std::ofstream(folder + "pause.dat", std::ios::binary) << "pause of " << record->keystrokes;
        };
        put(own, c.own_record);
        put(user, c.user_record);
        fake_platform::set_folder_writable(own, c.own_writable);
        fake_platform::set_folder_writable(user, c.user_writable);
        fake_platform::set_user_data_folder(user);
        // holds_record must agree with what put wrote before the settle is judged.
        ASSERT_EQ(holds_record(own), c.own_record.has_value());
        ASSERT_EQ(holds_record(user), c.user_record.has_value());

        ASSERT_EQ(settle_data_folder(own), DataFolderStart::ready);
        const std::string expected = c.files_beside_program ? own : user;
        EXPECT_EQ(data_folder(), expected);
        ConfigRecord loaded;
        // created means no config.dat was found there, the first-start case whose keystrokes are
        // nullopt.
        EXPECT_EQ(load_config_file(loaded, expected + "config.dat", 0, 0),
                  c.keystrokes ? ConfigLoad::loaded : ConfigLoad::created);
        if (c.keystrokes) {
            EXPECT_EQ(loaded.keystrokes.load(), *c.keystrokes);
            std::ifstream log(expected + "log.dat");
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(log), {}), "log of " + std::to_string(*c.keystrokes));
            std::ifstream pause(expected + "pause.dat");
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(pause), {}),
                      "pause of " + std::to_string(*c.keystrokes));
        }
        // Only the two moving cases send a notice, naming SavedFile::all and the folder the files
        // went to.
        ASSERT_EQ(notices.size(), c.moved ? 1u : 0u);
        if (c.moved) {
            EXPECT_EQ(notices[0].file, SavedFile::all);
            EXPECT_EQ(notices[0].folder, expected);
        }
        set_write_failure_listener(nullptr);
    }
}

}  // namespace
}  // namespace pendolux
