// The POSIX facts behind the data folder: no display needed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/files.h"
#include "platform/platform.h"
#include "support/temp_folder.h"

namespace pendolux::platform {
namespace {

namespace fs = std::filesystem;

// XDG base directories with $HOME; the password database only where HOME is unset.
TEST(DataFolderPosix, UserDataFolderFollowsXdgDataHomeThenHome) {
    const auto saved = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto put = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    };
    // The real values are kept so the loop can change both variables freely and restore them at
    // the end.
    const auto saved_data = saved("XDG_DATA_HOME"), saved_home = saved("HOME");
    // XDG_DATA_HOME counts only when absolute. A trailing slash on HOME is not doubled. A relative
    // or empty HOME yields an empty string. Only an unset HOME turns to the password database,
    // whose answer depends on the machine.
    const struct {
        std::optional<std::string> data_home, home;
        const char* expected;  // nullptr: from the password database
    } cases[] = {
        {"/srv/data", "/home/ann", "/srv/data/pendolux/"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/pendolux/"},  // invalid: ignored
        {std::nullopt, "/home/ann/", "/home/ann/.local/share/pendolux/"},
        {std::nullopt, "relative", ""},
        {std::nullopt, "", ""},
        {std::nullopt, std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data_home.value_or("(unset)") + " / " + c.home.value_or("(unset)"));
        put("XDG_DATA_HOME", c.data_home);
        put("HOME", c.home);
        if (c.expected != nullptr) {
            EXPECT_EQ(user_data_folder(), c.expected);
        } else {
            // The database entry may be missing, so either an empty string or a path ending in the
            // usual suffix is accepted.
            EXPECT_TRUE(user_data_folder().empty() || user_data_folder().ends_with("/.local/share/pendolux/"));
        }
    }
    // EXPECT failures do not leave the test, so the environment is always restored here.
    put("XDG_DATA_HOME", saved_data);
    put("HOME", saved_home);
}

// make_folders creates all missing parents with owner-only permissions and succeeds again on an
// existing folder. It fails when a path component is a regular file.
TEST(DataFolderPosix, MakesMissingParentsPrivately) {
    test::TempFolder temp;
    const std::string folder = temp.file("a/b/pendolux/");
    ASSERT_TRUE(make_folders(folder));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(fs::status(temp.file("a")).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(make_folders(folder));  // already there
    std::ofstream(temp.file("file")) << "x";
    EXPECT_FALSE(make_folders(temp.file("file/sub/")));
}

// The probe must remove whatever it writes. Missing folders, an empty path and a folder without
// write permission all report false.
TEST(DataFolderPosix, WritableProbeLeavesNothingBehind) {
    test::TempFolder temp;
    EXPECT_TRUE(folder_writable(temp.folder()));
    EXPECT_TRUE(fs::is_empty(temp.path()));
    EXPECT_FALSE(folder_writable(temp.file("missing/")));
    EXPECT_FALSE(folder_writable(""));
    // Root ignores permission bits, so the read-only check runs only for other users.
    if (::geteuid() != 0) {  // root writes anyway; the fault-injection run mounts read-only folders
        fs::permissions(temp.path(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(folder_writable(temp.folder()));
    }
}

TEST(DataFolderPosix, OneLockPerFolderAcrossProcesses) {
    test::TempFolder temp;
    ASSERT_TRUE(lock_folder(temp.folder()));
    // Another process (and another opening in this one) finds it taken.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child exits with 0 only when locking fails. _exit skips the parent's exit handlers and
    // test teardown in the forked copy.
    if (child == 0) ::_exit(lock_folder(temp.folder()) ? 1 : 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // A second lock in the same process is refused too, and the lock leaves no file in the folder.
    // A different folder can still be locked.
    EXPECT_FALSE(lock_folder(temp.folder()));
    EXPECT_TRUE(fs::is_empty(temp.path()));  // no lock file
    test::TempFolder other;
    EXPECT_TRUE(lock_folder(other.folder()));
}

}  // namespace
}  // namespace pendolux::platform
