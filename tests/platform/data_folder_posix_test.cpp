// The POSIX facts behind the data folder: no display needed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/platform.h"
#include "support/temp_folder.h"

namespace pendolux::platform {
namespace {

namespace fs = std::filesystem;

TEST(DataFolderPosix, UserDataFolderFollowsXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string previous = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(user_data_folder(), "/srv/data/pendolux/");
    ::setenv("XDG_DATA_HOME", "relative/data", 1);  // invalid: the default applies
    EXPECT_TRUE(user_data_folder().ends_with("/.local/share/pendolux/"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(user_data_folder().ends_with("/.local/share/pendolux/"));
    if (saved) ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
}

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

TEST(DataFolderPosix, WritableProbeLeavesNothingBehind) {
    test::TempFolder temp;
    EXPECT_TRUE(folder_writable(temp.folder()));
    EXPECT_TRUE(fs::is_empty(temp.path()));
    EXPECT_FALSE(folder_writable(temp.file("missing/")));
    EXPECT_FALSE(folder_writable(""));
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
    if (child == 0) ::_exit(lock_folder(temp.folder()) ? 1 : 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(lock_folder(temp.folder()));
    EXPECT_TRUE(fs::is_empty(temp.path()));  // no lock file
    test::TempFolder other;
    EXPECT_TRUE(lock_folder(other.folder()));
}

}  // namespace
}  // namespace pendolux::platform
