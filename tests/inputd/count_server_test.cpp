// The service's socket: who is served, what arrives, and that no client can
// hold up the others. The service runs its real loop on a thread, with pipes
// for devices and a fake in place of logind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "core/inputd_protocol/input_counts_message.h"
#include "inputd/recorded_events.h"
#include "inputd/service_loop.h"

namespace pendolux::inputd {
namespace {

using namespace test;
using input_counts::Kind;
using input_counts::Message;

// Session state the fake gate reports. The service thread reads it while tests change it, hence
// atomics.
std::atomic<bool> session_present{true};
std::atomic<uid_t> session_uid{0};
std::atomic<bool> session_locked{false};

// Hands the service the current presence, owner uid and lock state.
ActiveSession fake_active() { return {session_present.load(), session_uid.load(), session_locked.load()}; }

// Runs the real service loop on a thread. It has a nonblocking listen socket, one pipe standing in
// for a keyboard, and a stop pipe. TearDown writes one byte to the stop pipe and joins the thread,
// so every test must leave the service able to stop.
class CountServerTest : public testing::Test {
protected:
    void SetUp() override {
        session_present = true;
        // By default the active session belongs to the user running the test, so its clients are
        // served.
        session_uid = getuid();
        session_locked = false;
        FakeProbe::reset();
        folder_ = testing::TempDir() + "inputd-" + std::to_string(getpid());
        // chmod after mkdir sets the mode regardless of the umask, and also when the folder
        // survived from an earlier run.
        mkdir(folder_.c_str(), 0755);
        chmod(folder_.c_str(), 0755);
        path_ = folder_ + "/socket";
        unlink(path_.c_str());
        const int listen_fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const sockaddr_un address = make_address();
        ASSERT_EQ(bind(listen_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(listen(listen_fd, 8), 0);
        // World-writable, so a client running as another user can connect, and any refusal comes
        // from the service rather than from file permissions.
        chmod(path_.c_str(), 0666);
        int device[2];
        // Bytes written to keyboard_ arrive at the service as device events on device[0].
        ASSERT_EQ(pipe2(device, O_NONBLOCK | O_CLOEXEC), 0);
        keyboard_ = device[1];
        int stop[2];
        ASSERT_EQ(pipe2(stop, O_CLOEXEC), 0);
        stop_ = stop[1];
        ServiceOptions options;
        options.listen_fd = listen_fd;
        // No device folder is given, so the only device is the pipe's read end below.
        options.device_folder.clear();
        options.devices = {device[0]};
        options.probe = FakeProbe::probe();
        options.gate = {fake_active, nullptr, nullptr};
        // A 300 ms "minute", so the minute's tallies arrive within the 5 s message timeout.
        options.minute_ms = 300;
        options.stop_fd = stop[0];
        // options is captured by copy. The thread closes the listen socket and the stop pipe's
        // read end only after run_service returns.
        service_ = std::thread([options, listen_fd, stop_read = stop[0]] {
            run_service(options);
            close(listen_fd);
            close(stop_read);
        });
    }

    void TearDown() override {
        // Asserted so that a failed stop shows up, rather than join waiting for ever.
        ASSERT_EQ(write(stop_, "x", 1), 1);
        service_.join();
        close(stop_);
        close(keyboard_);
        unlink(path_.c_str());
        rmdir(folder_.c_str());
    }

    sockaddr_un make_address() const {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path_.c_str());
        return address;
    }

    // Uses EXPECT rather than ASSERT because the function returns a value.
    int connect_client() const {
        const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        const sockaddr_un address = make_address();
        EXPECT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        return fd;
    }

    // Press, report, and release 1 ms later with its own report, stamped on the monotonic clock.
    void tap(std::uint16_t code) {
        const std::int64_t now = monotonic_ms();
        write_events(keyboard_, {key(now, code, 1), report(now), key(now + 1, code, 0), report(now + 1)});
    }

    std::string folder_;
    std::string path_;
    int keyboard_ = -1;
    int stop_ = -1;
    std::thread service_;
};

// The next message, or nothing within a few seconds (or at a hang-up).
std::optional<Message> next_message(int fd, int timeout_ms = 5000) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) != 1) return std::nullopt;
    // Sized for the largest message. A seqpacket recv takes one packet per call.
    std::array<std::uint8_t, input_counts::max_message_size> packet{};
    const ssize_t got = recv(fd, packet.data(), packet.size(), 0);
    // 0 is a hang-up and below 0 an error: both end the wait.
    if (got <= 0) return std::nullopt;
    return input_counts::decode({packet.data(), static_cast<std::size_t>(got)});
}

// Drops messages of other kinds. It returns nothing on a timeout or a hang-up.
std::optional<Message> next_of_kind(int fd, Kind kind) {
    for (;;) {
        const std::optional<Message> message = next_message(fd);
        if (!message || message->kind == kind) return message;
    }
}

TEST_F(CountServerTest, TheActiveSessionsUserGetsTotalsThenTheMinutesTallies) {
    const int client = connect_client();
    // Every served client first gets a hello.
    ASSERT_EQ(next_message(client)->kind, Kind::hello);
    tap(KEY_A);
    const auto totals = next_of_kind(client, Kind::totals);
    ASSERT_TRUE(totals);
    EXPECT_EQ(totals->keystrokes, 1u);
    EXPECT_EQ(totals->clicks, 0u);
    const auto tallies = next_of_kind(client, Kind::tallies);
    ASSERT_TRUE(tallies);
    EXPECT_EQ(tallies->tallies, (std::vector<input_counts::KeyTally>{{KEY_A, 1}}));
    close(client);
}

TEST_F(CountServerTest, ClientsOfAnotherUserOrWithoutAnActiveSessionAreRefused) {
    // With no active session a client must be refused as soon as it connects.
    session_present = false;
    const int inactive = connect_client();
    const auto refusal = next_message(inactive);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->kind, Kind::refused);
    EXPECT_EQ(refusal->refusal, input_counts::Refusal::not_active_session);
    EXPECT_FALSE(next_message(inactive, 1000));  // and hung up
    close(inactive);

    session_present = true;
    const passwd* nobody = getpwnam("nobody");
    // Connecting as another user needs root to switch uid. Without root, or without a nobody
    // account, only the first half runs.
    if (getuid() != 0 || nobody == nullptr) GTEST_SKIP() << "needs root to connect as nobody";
    const pid_t child = fork();
    if (child == 0) {
        // The group is dropped before the uid, since after setuid the process could no longer
        // change its group. Exit 3 means the switch failed.
        if (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(3);
        const int fd = connect_client();
        const auto answer = next_message(fd);
        // Exit status 0 only if the service refused the client.
        _exit(answer && answer->kind == Kind::refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "nobody was served";
}

TEST_F(CountServerTest, NothingTypedWhileTheSessionIsLockedIsHandedOut) {
    const int client = connect_client();
    ASSERT_EQ(next_message(client)->kind, Kind::hello);
    session_locked = true;
    tap(KEY_L);
    tap(KEY_M);
    // Gives the service time to read both taps while the lock is still on.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    session_locked = false;
    tap(KEY_U);
    const auto totals = next_of_kind(client, Kind::totals);
    ASSERT_TRUE(totals);
    EXPECT_EQ(totals->keystrokes, 1u);
    const auto tallies = next_of_kind(client, Kind::tallies);
    ASSERT_TRUE(tallies);
    EXPECT_EQ(tallies->tallies, (std::vector<input_counts::KeyTally>{{KEY_U, 1}}));
    close(client);
}

TEST_F(CountServerTest, CountsNotHandedOutWaitForTheNextClientOfTheUser) {
    const int first = connect_client();
    ASSERT_EQ(next_message(first)->kind, Kind::hello);
    close(first);
    // The hang-up is left to be noticed, so the taps below arrive with no client of the user
    // connected.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the service notices the hang-up
    tap(KEY_A);
    tap(KEY_B);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const int second = connect_client();
    ASSERT_EQ(next_message(second)->kind, Kind::hello);
    std::uint32_t keystrokes = 0;
    // Held counts may come split over several totals messages, so they are summed until both
    // arrive.
    while (keystrokes < 2) {
        const auto totals = next_of_kind(second, Kind::totals);
        ASSERT_TRUE(totals);
        keystrokes += totals->keystrokes;
    }
    EXPECT_EQ(keystrokes, 2u);
    close(second);
}

TEST_F(CountServerTest, AClientThatStallsMidMessageHoldsUpNobody) {
    const int stalled = connect_client();
    std::array<std::uint8_t, 3> half{};
    pollfd p{stalled, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 5000), 1);
    // The client never reads again, so messages to it pile up unread.
    ASSERT_EQ(recv(stalled, half.data(), half.size(), 0), 3);  // half the hello, then nothing
    ASSERT_EQ(send(stalled, "garbage", 7, 0), 7);              // and noise the service ignores
    const int reader = connect_client();
    ASSERT_EQ(next_message(reader)->kind, Kind::hello);
    // Keys of their own: taps of one key closer than a step would read as one.
    const std::uint16_t keys[] = {KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7,     KEY_8,     KEY_9,   KEY_0,
                                  KEY_Q, KEY_W, KEY_E, KEY_R, KEY_T, KEY_Y, KEY_U,     KEY_I,     KEY_O,   KEY_P,
                                  KEY_A, KEY_S, KEY_D, KEY_F, KEY_G, KEY_H, KEY_J,     KEY_K,     KEY_L,   KEY_Z,
                                  KEY_X, KEY_C, KEY_V, KEY_B, KEY_N, KEY_M, KEY_SPACE, KEY_ENTER, KEY_TAB, KEY_ESC};
    // 40 distinct keys, 2 ms apart, with both the stalled client and the reader connected.
    for (const std::uint16_t code : keys) {
        tap(code);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::uint32_t keystrokes = 0;
    // Totals are summed until all 40 keystrokes arrive. A missing message shows how many had come.
    while (keystrokes < 40) {
        const auto totals = next_of_kind(reader, Kind::totals);
        ASSERT_TRUE(totals) << "after " << keystrokes;
        keystrokes += totals->keystrokes;
    }
    EXPECT_EQ(keystrokes, 40u);
    close(reader);
    close(stalled);
}

}  // namespace
}  // namespace pendolux::inputd
