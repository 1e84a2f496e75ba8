// The gadget's client against a fake service on a socket of the test's own:
// totals add up, tallies arrive mapped with the user's keymap, and refusals,
// hang-ups and garbage leave it disconnected and able to connect again.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/input-event-codes.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/inputd_protocol/input_counts_message.h"
#include "platform/inputd/inputd_client.h"
#include "platform/inputd/key_tally_mapping.h"
#include "platform/key_codes.h"

namespace pendolux::inputd_client {
namespace {

using namespace input_counts;

// Serves as the input service for the client's free functions (connect, take, state, fd,
// disconnect). It binds a SOCK_SEQPACKET socket at a path of its own and points the client at it
// through PENDOLUX_INPUTD_SOCKET. Connection state lives in the client module, so TearDown
// disconnects before closing the sockets.
class FakeService : public testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at once apart.
        path_ = testing::TempDir() + "fake-inputd-" + std::to_string(getpid());
        // Removes a socket left by an earlier run, since bind fails on an existing path.
        unlink(path_.c_str());
        setenv("PENDOLUX_INPUTD_SOCKET", path_.c_str(), 1);
        listen_ = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // snprintf cuts a path that is too long to the size of sun_path instead of overrunning it.
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path_.c_str());
        ASSERT_EQ(bind(listen_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(listen(listen_, 4), 0);
        // Tallies are mapped through the German layout, which the first test's expectations depend
        // on.
        ASSERT_TRUE(use_named_keymap("de"));
    }
    void TearDown() override {
        disconnect();
        if (peer_ >= 0) close(peer_);
        close(listen_);
        unlink(path_.c_str());
        unsetenv("PENDOLUX_INPUTD_SOCKET");
    }

    // connect() can report connected before accept because the pending connection waits in the
    // listen backlog. An earlier peer is closed first, so the loop in the refusal test can
    // reconnect.
    void accept_client() {
        ASSERT_EQ(connect(), InputServiceState::connected);
        if (peer_ >= 0) close(peer_);
        peer_ = accept(listen_, nullptr, nullptr);
        ASSERT_GE(peer_, 0);
    }
    void send_packet(const std::vector<std::uint8_t>& packet) {
        // On a seqpacket socket each send is one whole packet, so anything short of the full size
        // is a failure.
        ASSERT_EQ(send(peer_, packet.data(), packet.size(), 0), static_cast<ssize_t>(packet.size()));
    }
    // Takes until the client has read everything sent (a packet per take at worst).
    Taken take_all() {
        // Keeps calling take while the client's socket has data within 200 ms. It stops when the
        // data dries up or when the client drops its socket (fd -1). Totals are summed, tally
        // lists are appended and the arrival flags are ORed.
        Taken all;
        pollfd p{fd(), POLLIN, 0};
        while (fd() >= 0 && poll(&p, 1, 200) == 1) {
            const Taken taken = take();
            all.keystrokes += taken.keystrokes;
            all.clicks += taken.clicks;
            all.tallies_arrived |= taken.tallies_arrived;
            all.tallies.insert(all.tallies.end(), taken.tallies.begin(), taken.tallies.end());
            // take() may disconnect, which changes fd(), so the poll target is refreshed every
            // pass.
            p.fd = fd();
        }
        return all;
    }

    std::string path_;
    int listen_ = -1;
    int peer_ = -1;
};

TEST_F(FakeService, TotalsAddUpAndTalliesArriveInTheUsersKeymap) {
    accept_client();
    send_packet(encode_hello());
    // Totals add up over packets: 3 + 2 keystrokes and 1 + 0 clicks.
    send_packet(encode_totals(3, 1));
    send_packet(encode_totals(2, 0));
    const std::vector<KeyTally> minute = {{KEY_Y, 4}, {KEY_A, 1},    {KEY_LEFTSHIFT, 1},
                                          {KEY_Z, 2}, {BTN_LEFT, 1}, {generic_shift, 1}};
    send_packet(encode_tallies(minute));
    const Taken taken = take_all();
    EXPECT_EQ(state(), InputServiceState::connected);
    EXPECT_EQ(taken.keystrokes, 5u);
    EXPECT_EQ(taken.clicks, 1u);
    ASSERT_TRUE(taken.tallies_arrived);
    std::map<int, std::int32_t> per_code;
    // Summed with += in case several evdev codes map to the same virtual code.
    for (const VirtualKeyTally& tally : taken.tallies) per_code[tally.code] += tally.presses;
    // German keyboard: the key right of T (evdev 21) is Z, the one left of X (44) is Y.
    const std::map<int, std::int32_t> expected = {{'A', 1},         {'Z', 4},        {'Y', 2},
                                                  {vk::lbutton, 1}, {vk::lshift, 1}, {vk::shift, 1}};
    EXPECT_EQ(per_code, expected);
}

TEST_F(FakeService, RefusalHangUpAndGarbageDisconnectAndTheClientConnectsAgain) {
    // Each case ends the connection a different way. The client must reconnect at the start of the
    // next case.
    const struct {
        std::string name;
        std::vector<std::uint8_t> last_packet;  // empty: the service hangs up
        InputServiceState after;
    } cases[] = {
        {"refused", encode_refused(Refusal::not_active_session), InputServiceState::refused},
        {"hang-up", {}, InputServiceState::missing},
        {"garbage", {1, 2, 3, 4, 5, 6, 7}, InputServiceState::missing},
    };
    for (const auto& c : cases) {
        accept_client();
        // A packet sent before the ending must still be counted, as the 1 keystroke checked below.
        send_packet(encode_totals(1, 0));
        if (c.last_packet.empty()) {
            close(peer_);
            // Set to -1 so that accept_client and TearDown do not close the descriptor a second
            // time.
            peer_ = -1;
        } else {
            send_packet(c.last_packet);
        }
        EXPECT_EQ(take_all().keystrokes, 1u) << c.name;
        EXPECT_EQ(state(), c.after) << c.name;
        EXPECT_EQ(fd(), -1) << c.name;
    }
}

TEST_F(FakeService, NothingListeningIsReportedAsMissing) {
    // The variable is read when connect() is called, so pointing it at a path nobody binds makes
    // the connect fail.
    setenv("PENDOLUX_INPUTD_SOCKET", (path_ + "-none").c_str(), 1);
    EXPECT_EQ(connect(), InputServiceState::missing);
    // A failed connect leaves no socket open.
    EXPECT_EQ(fd(), -1);
}

}  // namespace
}  // namespace pendolux::inputd_client

namespace pendolux::inputd_client {
namespace {

// An X server of the test's own (Xvfb -displayfd); its display name, or empty.
std::string start_xvfb(pid_t& server) {
    // The child writes the display number to descriptor 3, which is the write end of this pipe.
    int ends[2];
    if (pipe(ends) != 0) return {};
    server = fork();
    if (server == 0) {
        // Xvfb is told to report on fd 3, so the pipe's write end is placed there. Its output is
        // sent to /dev/null.
        dup2(ends[1], 3);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-nolisten", "tcp", static_cast<char*>(nullptr));
        // Reached only if exec fails.
        _exit(127);
    }
    // With the parent's copy closed, the read below sees end of file if the child dies without
    // writing.
    close(ends[1]);
    char number[16] = {};
    pollfd p{ends[0], POLLIN, 0};
    // Waits up to 10 s and reads at most 15 bytes, so number stays NUL-terminated.
    const bool ready = poll(&p, 1, 10000) == 1 && read(ends[0], number, sizeof number - 1) > 0;
    close(ends[0]);
    // A reply of "1\n" becomes ":1". Anything unready gives an empty name, which makes the test
    // skip.
    return ready ? ":" + std::string(number, std::strcspn(number, "\n")) : std::string();
}

// Maps tallies through whatever keymap is currently selected and keys the result by virtual code.
std::map<int, std::int32_t> mapped(std::initializer_list<input_counts::KeyTally> tallies) {
    std::map<int, std::int32_t> per_code;
    for (const VirtualKeyTally& tally : map_tallies(std::vector<input_counts::KeyTally>(tallies)))
        per_code[tally.code] = tally.presses;
    return per_code;
}

TEST(DisplayKeymap, IsTheServersAndFollowsItWhenTheLayoutChanges) {
    pid_t server = -1;
    const std::string display = start_xvfb(server);
    if (display.empty()) GTEST_SKIP() << "no Xvfb";
    // The destructor terminates and reaps the server on every way out of the test, failed
    // assertions included.
    struct Stop {
        pid_t pid;
        ~Stop() {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    } stop{server};
    setenv("DISPLAY", display.c_str(), 1);
    // A fresh server may not answer for its keymap yet; each mapping asks again.
    use_display_keymap();
    // The server's default layout maps evdev Y and Z to themselves.
    const std::map<int, std::int32_t> us = {{'Y', 1}, {'Z', 2}};
    EXPECT_EQ(mapped({{KEY_Y, 1}, {KEY_Z, 2}}), us);

    // Compiled here and uploaded: this Xvfb cannot compile keymaps itself.
    const std::string upload =
        "setxkbmap -display " + display + " -print -layout de | xkbcomp -w 0 - " + display + " 2>/dev/null";
    ASSERT_EQ(std::system(upload.c_str()), 0);
    const std::map<int, std::int32_t> german = {{'Z', 1}, {'Y', 2}};
    std::map<int, std::int32_t> after;
    // Up to 100 tries 20 ms apart, about 2 s, for the uploaded layout to be seen by the mapping.
    for (int attempt = 0; attempt < 100 && after != german; ++attempt) {
        after = mapped({{KEY_Y, 1}, {KEY_Z, 2}});
        if (after != german) usleep(20000);
    }
    EXPECT_EQ(after, german);
}

}  // namespace
}  // namespace pendolux::inputd_client
