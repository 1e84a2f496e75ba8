// The Linux lock watch against a desktop screen saver served by the test on a
// private session bus (no logind: the system bus address leads nowhere). The
// watch thread and the caller meet only in atomics and the wake descriptor,
// which this test drives as the sampler does.
#include "platform/session/session_lock.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/platform.h"

namespace pendolux {
namespace {

constexpr const char* saver_name = "org.freedesktop.ScreenSaver";
constexpr const char* saver_path = "/org/freedesktop/ScreenSaver";

// What the fake screen saver sends next, asked for from the test's thread.
enum class Send { nothing, active, inactive, string_argument, no_argument, stop };

// A private bus daemon and, on its own thread, the screen saver that answers
// GetActive and sends ActiveChanged.
class FakeScreenSaver {
public:
    explicit FakeScreenSaver(bool active) : active_(active) {
        daemon_ = ::popen("exec dbus-daemon --session --nofork --nosyslog --print-address=1 --print-pid=1", "r");
        char address[512] = {}, pid[32] = {};
        if (daemon_ == nullptr || std::fgets(address, sizeof address, daemon_) == nullptr ||
            std::fgets(pid, sizeof pid, daemon_) == nullptr)
            return;
        address[std::strcspn(address, "\n")] = '\0';
        daemon_pid_ = std::atoi(pid);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/pendolux-test-system-bus", 1);
        ::unsetenv("XDG_SESSION_ID");
        if (sd_bus_open_user(&bus_) < 0 ||
            sd_bus_add_object(bus_, nullptr, saver_path, &FakeScreenSaver::on_call, this) < 0 ||
            sd_bus_request_name(bus_, saver_name, 0) < 0)
            return;
        asked_ = ::eventfd(0, EFD_CLOEXEC);
        thread_ = std::thread([this] { serve(); });
    }
    ~FakeScreenSaver() {
        if (thread_.joinable()) {
            send(Send::stop);
            thread_.join();
        }
        sd_bus_flush_close_unref(bus_);
        if (daemon_pid_ > 0) ::kill(daemon_pid_, SIGTERM);
        if (daemon_ != nullptr) ::pclose(daemon_);
        if (asked_ >= 0) ::close(asked_);
    }
    FakeScreenSaver(const FakeScreenSaver&) = delete;
    FakeScreenSaver& operator=(const FakeScreenSaver&) = delete;

    bool running() const { return thread_.joinable(); }

    void send(Send what) {
        next_.store(what);
        const std::uint64_t one = 1;
        ASSERT_EQ(::write(asked_, &one, sizeof one), static_cast<ssize_t>(sizeof one));
        while (what != Send::stop && next_.load() != Send::nothing) std::this_thread::yield();
    }

private:
    static int on_call(sd_bus_message* message, void* self, sd_bus_error*) {
        if (sd_bus_message_is_method_call(message, saver_name, "GetActive") <= 0) return 0;
        return sd_bus_reply_method_return(message, "b", static_cast<FakeScreenSaver*>(self)->active_ ? 1 : 0);
    }

    void emit(Send what) {
        sd_bus_message* signal = nullptr;
        if (sd_bus_message_new_signal(bus_, &signal, saver_path, saver_name, "ActiveChanged") < 0) return;
        if (what == Send::active || what == Send::inactive) {
            active_ = what == Send::active;
            sd_bus_message_append(signal, "b", active_ ? 1 : 0);
        }
        if (what == Send::string_argument) sd_bus_message_append(signal, "s", "yes");
        sd_bus_send(bus_, signal, nullptr);
        sd_bus_message_unref(signal);
    }

    void serve() {
        for (;;) {
            while (sd_bus_process(bus_, nullptr) > 0) {}
            pollfd wanted[2] = {{sd_bus_get_fd(bus_), static_cast<short>(sd_bus_get_events(bus_)), 0},
                                {asked_, POLLIN, 0}};
            ::poll(wanted, 2, -1);
            if (wanted[1].revents == 0) continue;
            std::uint64_t count = 0;
            if (::read(asked_, &count, sizeof count) < 0) return;
            const Send what = next_.load();
            if (what == Send::stop) return;
            emit(what);
            sd_bus_flush(bus_);
            next_.store(Send::nothing);
        }
    }

    FILE* daemon_ = nullptr;
    int daemon_pid_ = 0;
    sd_bus* bus_ = nullptr;
    int asked_ = -1;
    bool active_;  // the serving thread's
    std::atomic<Send> next_{Send::nothing};
    std::thread thread_;
};

// Waits as the sampler does until the watch tells of a change.
bool woken() {
    pollfd wake{session_lock::wake_fd(), POLLIN, 0};
    if (::poll(&wake, 1, 10000) != 1) return false;
    session_lock::take_wake();
    return true;
}

// One test: the watch starts once per process.
TEST(SessionLock, ScreenSaverHoldsFromTheStartLatchesALockAndIgnoresMalformedSignals) {
    FakeScreenSaver saver(true);
    ASSERT_TRUE(saver.running()) << "no private bus (dbus-daemon)";
    session_lock::start();
    ASSERT_GE(session_lock::wake_fd(), 0);

    // Started under the lock.
    EXPECT_TRUE(platform::take_session_locked());
    EXPECT_TRUE(platform::take_session_locked());

    // Unlocked since a take that found it locked: the input taken with the
    // unlock (its keys) is still held; after that nothing is.
    saver.send(Send::inactive);
    ASSERT_TRUE(woken());
    EXPECT_TRUE(platform::take_session_locked());
    EXPECT_FALSE(platform::take_session_locked());

    // Locked and unlocked again between two takes: the next take still holds.
    saver.send(Send::active);
    ASSERT_TRUE(woken());
    saver.send(Send::inactive);
    ASSERT_TRUE(woken());
    EXPECT_TRUE(platform::take_session_locked());
    EXPECT_FALSE(platform::take_session_locked());

    // Malformed signals change nothing; the watch goes on after them.
    saver.send(Send::string_argument);
    saver.send(Send::no_argument);
    saver.send(Send::active);
    ASSERT_TRUE(woken());
    EXPECT_TRUE(platform::take_session_locked());
    EXPECT_TRUE(platform::take_session_locked());
}

}  // namespace
}  // namespace pendolux
