#include "core/config/config_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "core/config/program_state.h"
#include "core/config/write_failures.h"
#include "platform/fake/fake_platform.h"
#include "platform/files.h"
#include "support/temp_folder.h"

#ifndef _WIN32
#include "support/file_size_limit.h"
#endif

namespace pendolux {
namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write_file(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class ConfigFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_data_folder(folder.folder());
        set_unwritable_program_folder("");
        set_write_failure_listener([this](const WriteFailureNotice& notice) { notices.push_back(notice); });
    }
    void TearDown() override {
        set_write_failure_listener(nullptr);
        set_unwritable_program_folder("");
    }
    test::TempFolder folder;
    std::vector<WriteFailureNotice> notices;
    std::string path() const { return folder.file("config.dat"); }
};

// A first start writes nothing until its record is complete (the reset's save
// follows at once), so no start cut short can leave a partial record behind;
// and an empty file, all an older cut-short start could leave, is a first start.
TEST_F(ConfigFileTest, MissingOrEmptyFileIsAFirstStart) {
    for (const bool empty_file : {false, true}) {
        SCOPED_TRACE(empty_file ? "empty file" : "no file");
        std::filesystem::remove(path());
        if (empty_file) write_file(path(), "");
        EXPECT_EQ(load_config(1920, 1080), ConfigLoad::created);
        EXPECT_EQ(config().window_x, 910);
        EXPECT_EQ(config().always_on_top, 1);
        EXPECT_EQ(std::filesystem::exists(path()), empty_file);  // nothing written by loading
        save_config();
        EXPECT_EQ(std::filesystem::file_size(path()), config_record_size);
        ConfigRecord back;
        EXPECT_EQ(load_config_file(back, path(), 0, 0), ConfigLoad::loaded);
        EXPECT_EQ(pack_config(back), pack_config(config()));
    }
}

TEST_F(ConfigFileTest, ShortAndLongFiles) {
    write_file(path(), std::string(1, '\x05'));
    EXPECT_EQ(load_config(1920, 1080), ConfigLoad::loaded);
    ConfigImage expected{};
    expected[0] = 5;
    EXPECT_EQ(pack_config(config()), expected);  // no defaults for a short file

    std::string long_file(400, '\x07');
    write_file(path(), long_file);
    EXPECT_EQ(load_config(1920, 1080), ConfigLoad::loaded);
    EXPECT_EQ(config().window_x, 0x07070707);
    config().window_x = 5;
    save_config();
    const std::string saved = read_file(path());
    ASSERT_EQ(saved.size(), 400u);
    EXPECT_EQ(saved.substr(341), long_file.substr(341));  // the tail is kept
    EXPECT_EQ(saved[294], 5);
}

TEST_F(ConfigFileTest, GarbageLoadsAsItIs) {
    std::string bytes(341, '\xFF');  // NaN doubles, negative totals, path without terminator
    write_file(path(), bytes);
    EXPECT_EQ(load_config(800, 600), ConfigLoad::loaded);
    EXPECT_TRUE(std::isnan(config().diagonal));
    EXPECT_EQ(config().keystrokes.load(), -1);
    EXPECT_EQ(skin_path_text(config()).size(), 255u);
    save_config();
    EXPECT_EQ(read_file(path()), bytes);
}

TEST_F(ConfigFileTest, ReadOnlyFileIsLeftAsItWas) {
    write_file(path(), std::string(341, '\x01'));
    std::filesystem::permissions(path(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    if (platform::File probe = platform::open_for_update(path())) GTEST_SKIP() << "this user writes read-only files";
    config().window_x = 99;
    save_config();
    EXPECT_EQ(read_file(path()), std::string(341, '\x01'));
}

TEST_F(ConfigFileTest, SaveIsSkippedWhileAnotherOpenerHoldsTheFile) {
    // Holding the file exclusively stands for a read-only file (root ignores modes).
    write_file(path(), std::string(341, '\x01'));
    platform::File holder = platform::open_for_update(path());
    ASSERT_TRUE(holder);
    config().window_x = 99;
    save_config();
    holder.close();
    EXPECT_EQ(read_file(path()), std::string(341, '\x01'));
}

TEST_F(ConfigFileTest, UnwritableFolderAtFirstStartKeepsTheDefaultsInMemory) {
    set_data_folder(folder.file("missing/"));
    EXPECT_EQ(load_config(1366, 768), ConfigLoad::created);
    EXPECT_EQ(config().window_x, 633);
    save_config();
    EXPECT_FALSE(std::filesystem::exists(folder.file("missing/config.dat")));
}

// The user hears of failing saves once per run of failures, not every 5 s.
TEST_F(ConfigFileTest, FailingSavesAreReportedOncePerEpisode) {
    set_data_folder(folder.file("missing/"));
    save_config();
    save_config();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].file, SavedFile::config);
    EXPECT_EQ(notices[0].folder, folder.file("missing/"));
    EXPECT_EQ(notices[0].why, platform::WriteFailure::other);  // ENOENT

    set_data_folder(folder.folder());
    save_config();  // works again: the episode ends
    set_data_folder(folder.file("missing/"));
    save_config();
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(ConfigFileTest, ABusyFileIsNoFailure) {
    write_file(path(), std::string(341, '\x01'));
    platform::File holder = platform::open_for_update(path());
    ASSERT_TRUE(holder);
    EXPECT_EQ(save_config_file(config(), path()), std::nullopt);
    holder.close();
    EXPECT_EQ(save_config_file(config(), path()), platform::WriteFailure::none);
    EXPECT_TRUE(notices.empty());
}

// Installed where the user cannot write: the files live in the per-user
// folder, and the record left beside the program carries on from there.
TEST_F(ConfigFileTest, RecordBesideAnUnwritableProgramStartsThePerUserOne) {
    test::TempFolder installed;
    ConfigRecord old;
    old.clicks = 1234;
    save_config_file(old, installed.file("config.dat"));
    set_unwritable_program_folder(installed.folder());

    EXPECT_EQ(load_config(800, 600), ConfigLoad::loaded);
    EXPECT_EQ(config().clicks.load(), 1234);
    config().clicks = 1300;
    save_config();
    ConfigRecord back;
    load_config_file(back, path(), 0, 0);
    EXPECT_EQ(back.clicks.load(), 1300);
    load_config_file(back, installed.file("config.dat"), 0, 0);
    EXPECT_EQ(back.clicks.load(), 1234);  // left as it was

    // Once the per-user record exists, it is the one that counts.
    config().clicks = 0;
    EXPECT_EQ(load_config(800, 600), ConfigLoad::loaded);
    EXPECT_EQ(config().clicks.load(), 1300);

    // Nothing beside the program either: a first start.
    std::filesystem::remove(path());
    std::filesystem::remove(installed.file("config.dat"));
    EXPECT_EQ(load_config(800, 600), ConfigLoad::created);
}

TEST_F(ConfigFileTest, FilesLiveInTheProgramFolderNotTheWorkingDirectory) {
    test::TempFolder elsewhere;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere.path());
    load_config(1280, 1024);
    save_config();
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::exists(path()));
    EXPECT_FALSE(std::filesystem::exists(elsewhere.file("config.dat")));
}

}  // namespace
}  // namespace pendolux

namespace pendolux {
namespace {

// A save that changes nothing on the disk is skipped (the pointer resting on
// the tile saves many times a second); any other one still writes: a changed
// record, a file changed behind the program's back, or a new file.
TEST_F(ConfigFileTest, OnlySavesThatChangeTheFileWriteIt) {
    ConfigRecord record;
    record.keystrokes.store(7);
    ASSERT_EQ(save_config_file(record, path()), platform::WriteFailure::none);
    const std::string saved = read_file(path());

    struct Case {
        const char* name;
        void (*change)(ConfigRecord& record, const std::string& path);
        bool rewritten;
    };
    const Case cases[] = {
        {"unchanged", [](ConfigRecord&, const std::string&) {}, false},
        {"record changed", [](ConfigRecord& r, const std::string&) { r.clicks.store(3); }, true},
        {"file changed behind its back",
         [](ConfigRecord&, const std::string& p) {
             std::fstream(p, std::ios::in | std::ios::out | std::ios::binary).put('x');
         },
         true},
        {"file removed", [](ConfigRecord&, const std::string& p) { std::filesystem::remove(p); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigRecord changed;
        changed.keystrokes.store(7);
        write_file(path(), saved);
        ASSERT_EQ(save_config_file(changed, path()), platform::WriteFailure::none);  // durable as saved
        const auto before = std::filesystem::last_write_time(path());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // past the clock tick file times use
        c.change(changed, path());
        EXPECT_EQ(save_config_file(changed, path()), platform::WriteFailure::none);
        EXPECT_EQ(read_file(path()),
                  std::string(reinterpret_cast<const char*>(pack_config(changed).data()), config_record_size));
        if (!c.rewritten) {
            EXPECT_EQ(std::filesystem::last_write_time(path()), before);
        }
    }
}

}  // namespace
}  // namespace pendolux

namespace pendolux {
namespace {

// Saves repeated while the pointer rests on the tile still put each record in
// place at once (only the wait for the disk is spaced out); a link in place of
// config.dat is never written through.
TEST_F(ConfigFileTest, HoverSavesReachTheFileAtOnceAndLinksAreNotFollowed) {
    ConfigRecord record;
    for (int keystrokes = 1; keystrokes <= 3; ++keystrokes) {
        record.keystrokes.store(keystrokes);
        ASSERT_EQ(save_config_file(record, path(), ConfigSync::at_most_once_a_second), platform::WriteFailure::none);
        EXPECT_EQ(read_file(path()),
                  std::string(reinterpret_cast<const char*>(pack_config(record).data()), config_record_size));
    }

    const std::string elsewhere = folder.file("elsewhere.txt");
    write_file(elsewhere, "not a record");
    std::filesystem::remove(path());
    std::error_code no_links;
    std::filesystem::create_symlink(elsewhere, path(), no_links);
    if (no_links) GTEST_SKIP() << "no symbolic links here: " << no_links.message();
    record.keystrokes.store(4);
    EXPECT_NE(save_config_file(record, path()), platform::WriteFailure::none);
    EXPECT_EQ(read_file(elsewhere), "not a record");
}

#ifndef _WIN32
// A save cut short by a full disk keeps the old record, and leaves no half
// copy beside it to take what little room is left.
TEST_F(ConfigFileTest, ASaveCutShortKeepsTheOldRecordAndNoHalfCopy) {
    write_file(path(), std::string(341, '\x01'));
    ConfigRecord record;
    record.window_x = 99;
    const auto result = [&] {
        const test::FileSizeLimit limit(100);
        return save_config_file(record, path());
    }();

    EXPECT_EQ(result, platform::WriteFailure::disk_full);
    EXPECT_EQ(read_file(path()), std::string(341, '\x01'));
    EXPECT_FALSE(std::filesystem::exists(path() + ".new"));
}
#endif

// The notice names what stood in the way: the folder, a read-only file in a
// folder that can be written, or the per-user folder that could not be made.
TEST_F(ConfigFileTest, FailureNoticesNameTheRealCause) {
    const std::string writable = folder.folder();
    const std::string other = folder.file("other/");
    std::filesystem::create_directories(other);
    fake_platform::set_folder_writable(other, false);
    const struct {
        const char* name;
        std::string folder;
        platform::WriteFailure why;
        std::string unmade;
        FailedPlace place;
        std::string named_folder;
        const char* reason;
    } cases[] = {
        {"read-only file in a writable folder", writable, platform::WriteFailure::no_permission, "", FailedPlace::file,
         writable, "die Datei ist schreibgesch\xFCtzt"},
        {"folder without write permission", other, platform::WriteFailure::no_permission, "", FailedPlace::folder,
         other, "keine Schreibberechtigung f\xFCr den Ordner"},
        {"read-only disk", other, platform::WriteFailure::read_only, "", FailedPlace::folder, other,
         "der Datentr\xE4ger ist schreibgesch\xFCtzt"},
        {"per-user folder not made", other, platform::WriteFailure::read_only, "/home/a/.local/share/pendolux/",
         FailedPlace::unmade_folder, "/home/a/.local/share/pendolux/", "der Ordner l\xE4sst sich nicht anlegen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        set_unmade_user_folder(c.unmade);
        note_write_result(SavedFile::config, c.folder, platform::WriteFailure::none);
        note_write_result(SavedFile::config, c.folder, c.why);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].place, c.place);
        EXPECT_EQ(notices[0].folder, c.named_folder);
        EXPECT_NE(write_failure_text(notices[0]).find(c.reason), std::string::npos) << write_failure_text(notices[0]);
    }
    set_unmade_user_folder("");
    fake_platform::set_folder_writable(other, true);
}

}  // namespace
}  // namespace pendolux
