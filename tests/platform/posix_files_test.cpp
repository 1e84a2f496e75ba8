// What only a POSIX system can show of the files layer: FIFOs in place of the
// program's files, and saves that reach the disk (fdatasync is wrapped below).
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/config/config_file.h"
#include "core/config/program_state.h"
#include "core/records/records.h"
#include "platform/files.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace {

struct Sync {
    std::string path;
    long long size = 0;  // of the file when it was synced
};
std::mutex syncs_lock;
std::vector<Sync> syncs;

}  // namespace

// Every fdatasync of the program lands here first and is noted with the file
// and its size at that moment.
extern "C" int fdatasync(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX] = {};
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    struct stat info {};
    ::fstat(fd, &info);
    {
        std::lock_guard guard(syncs_lock);
        syncs.push_back({length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string(),
                         static_cast<long long>(info.st_size)});
    }
    using Real = int (*)(int);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "fdatasync"));
    return real != nullptr ? real(fd) : 0;
}

namespace pendolux {
namespace {

std::vector<Sync> take_syncs() {
    std::lock_guard guard(syncs_lock);
    return std::exchange(syncs, {});
}

class PosixFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_data_folder(folder.folder());
        take_syncs();
    }
    test::TempFolder folder;
    // The path as the kernel names it, for comparing with /proc/self/fd.
    std::string real(const std::string& name) const {
        char resolved[PATH_MAX] = {};
        return ::realpath(folder.path().c_str(), resolved) ? std::string(resolved) + "/" + name : std::string();
    }
};

TEST_F(PosixFilesTest, EverySaveAndEveryLogRecordIsOnTheDiskWhenItReturns) {
    config() = ConfigRecord{};
    config().logging = 1;
    save_config();
    config().keystrokes.store(1);
    save_config();
    save_config();  // the same record again: already on the disk
    append_usage_record();
    const std::vector<Sync> done = take_syncs();
    ASSERT_EQ(done.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        // The new record is on the disk before it is renamed over config.dat.
        EXPECT_EQ(done[i].path, real("config.dat.new"));
        EXPECT_EQ(done[i].size, 341) << "synced after the write";
    }
    EXPECT_EQ(done[2].path, real("log.dat"));
    EXPECT_EQ(done[2].size, 8);
}

// The pointer resting on the tile while keys are typed saves every 25 ms: each
// record is in the file at once, the disk is waited for at most once a second.
TEST_F(PosixFilesTest, HoverSavesWaitForTheDiskAtMostOnceASecond) {
    config() = ConfigRecord{};
    save_config();
    take_syncs();
    const auto started = std::chrono::steady_clock::now();
    for (int keystrokes = 1; keystrokes <= 40; ++keystrokes) {
        config().keystrokes.store(keystrokes);
        save_config(ConfigSync::at_most_once_a_second);
        ConfigRecord on_file;
        load_config_file(on_file, folder.file("config.dat"), 0, 0);
        ASSERT_EQ(on_file.keystrokes.load(), keystrokes);
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
    EXPECT_LE(take_syncs().size(), 1u + static_cast<std::size_t>(seconds.count()));
    save_config();  // the timer's save: the last record reaches the disk
    EXPECT_EQ(take_syncs().size(), 1u);
}

TEST_F(PosixFilesTest, NothingIsSyncedWhenNothingWasWritten) {
    ASSERT_EQ(::mkdir(folder.file("log.dat").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(folder.file("config.dat").c_str(), 0755), 0);
    EXPECT_EQ(load_config(800, 600), ConfigLoad::created);  // writes nothing
    config().logging = 1;
    save_config();
    append_usage_record();
    EXPECT_TRUE(take_syncs().empty());
}

// A FIFO named like a file of the program: nothing blocks, nothing is
// written into it, and it stays a FIFO.
TEST_F(PosixFilesTest, FifoInPlaceOfAFileNeverBlocks) {
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_FALSE(platform::open_for_reading(fifo));
    EXPECT_FALSE(platform::open_for_update(fifo));
    EXPECT_FALSE(platform::create_for_writing(fifo));
    struct stat info {};
    ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// Why a write failed, as the save-failure notice tells it.
TEST_F(PosixFilesTest, WriteFailuresByKind) {
    using platform::WriteFailure;
    EXPECT_FALSE(platform::open_for_update(folder.file("gone/file.dat")));
    EXPECT_EQ(platform::last_write_failure(), WriteFailure::other);

    platform::File holder = platform::open_for_update(folder.file("held.dat"));
    ASSERT_TRUE(holder);
    EXPECT_FALSE(platform::open_for_update(folder.file("held.dat")));
    EXPECT_EQ(platform::last_write_failure(), WriteFailure::busy);

    // A file size limit fails writes with EFBIG, as a full disk would.
    platform::File file = platform::open_for_update(folder.file("limited.dat"));
    ASSERT_TRUE(file);
    const std::string bytes(200, 'x');
    const bool appended = [&] {
        const test::FileSizeLimit limit(100);
        return platform::append_whole(file, bytes.data(), bytes.size());
    }();
    EXPECT_FALSE(appended);
    EXPECT_EQ(platform::last_write_failure(), WriteFailure::disk_full);
    EXPECT_EQ(platform::file_size(file), 0) << "the part that fitted is cut off again";

    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(folder.path().c_str(), 0500), 0);
        EXPECT_FALSE(platform::open_for_update(folder.file("denied.dat")));
        EXPECT_EQ(platform::last_write_failure(), WriteFailure::no_permission);
        ::chmod(folder.path().c_str(), 0700);
    }
}

TEST_F(PosixFilesTest, FifoConfigIsAFirstStartThatKeepsItsDefaultsInMemory) {
    ASSERT_EQ(::mkfifo(folder.file("config.dat").c_str(), 0644), 0);
    EXPECT_EQ(load_config(1920, 1080), ConfigLoad::created);
    EXPECT_EQ(config().window_x, 910);
    save_config();
    struct stat info {};
    ASSERT_EQ(::stat(folder.file("config.dat").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(take_syncs().empty());
}

}  // namespace
}  // namespace pendolux
