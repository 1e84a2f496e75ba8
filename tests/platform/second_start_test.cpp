// The second-start channel of this system's platform layer: a knock on the
// running program's folder reaches it, a knock on another folder reaches
// nobody, and on POSIX a client that sends anything is only a knock.
#include <gtest/gtest.h>

#include <string>

#include "platform/second_start.h"
#include "support/temp_folder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#endif

namespace pendolux::platform {
namespace {

int knocks = 0;

// Lets the channel deliver what has arrived.
void deliver() {
#ifdef _WIN32
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
#else
    pollfd watched{second_start_socket(), POLLIN, 0};
    if (::poll(&watched, 1, 1000) == 1) take_second_starts();
#endif
}

TEST(SecondStart, AKnockReachesTheProgramOfTheSameFolderOnly) {
    test::TempFolder runtime;
#ifndef _WIN32
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
#endif
    const std::string folder = runtime.path() + "/program/";
    EXPECT_FALSE(knock_on_running_program(folder)) << "nobody listens yet";
    ASSERT_TRUE(open_second_start_channel(folder, [] { ++knocks; }));

    EXPECT_TRUE(knock_on_running_program(folder));
    deliver();
    EXPECT_EQ(knocks, 1);

    EXPECT_FALSE(knock_on_running_program(folder + "other/"));
    deliver();
    EXPECT_EQ(knocks, 1);

    // Several second starts before the program gets to them show the tile at least once.
    EXPECT_TRUE(knock_on_running_program(folder));
    EXPECT_TRUE(knock_on_running_program(folder));
    deliver();
    EXPECT_GE(knocks, 2);

#ifndef _WIN32
    // A client that sends data and stays connected is taken as one knock and
    // never read from; the program does not wait for it.
    const int before = knocks;
    const int client = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    for (const auto& entry : std::filesystem::directory_iterator(runtime.path())) {
        if (entry.path().filename().string().starts_with("pendolux-")) {
            const std::string path = entry.path().string();
            path.copy(address.sun_path, sizeof address.sun_path - 1);
            struct stat info {};
            ASSERT_EQ(::stat(path.c_str(), &info), 0);
            EXPECT_TRUE(S_ISSOCK(info.st_mode));
        }
    }
    ASSERT_EQ(::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::send(client, "\xff\x00garbage", 9, 0), 9);
    deliver();
    EXPECT_EQ(knocks, before + 1);
    take_second_starts();  // nothing waiting: returns at once
    EXPECT_EQ(knocks, before + 1);
    ::close(client);

    // Without a runtime folder there is no channel, and a second start finds nobody.
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_FALSE(knock_on_running_program(folder));
    EXPECT_FALSE(open_second_start_channel(folder + "other/", [] {}));
#endif
}

}  // namespace
}  // namespace pendolux::platform
