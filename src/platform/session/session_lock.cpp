// Whether the session is locked, watched on the bus by a thread of its own.
#include "platform/session/session_lock.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <thread>

#include "platform/dbus/lock_bus.h"
#include "platform/platform.h"

namespace pendolux::session_lock {
namespace {

std::atomic<bool> locked_now{false};
std::atomic<bool> locked_since_taken{false};
int wake = -1;
int stop = -1;

void post(int fd) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(fd, &one, sizeof one);
}

void on_report(bool locked) {
    if (locked) locked_since_taken.store(true);
    // Only a change wakes the sampler: a peer repeating itself costs it nothing.
    if (locked_now.exchange(locked) != locked && wake >= 0) post(wake);
}

void watch_loop() {
    for (;;) {
        const dbus::PollWish wish = dbus::lock_bus_poll();
        pollfd wanted[2] = {{wish.fd, wish.events, 0}, {stop, POLLIN, 0}};
        if (::poll(wanted, 2, wish.timeout_ms) < 0 && errno != EINTR) break;
        if (wanted[1].revents != 0) break;
        if (!dbus::process_lock_bus()) break;
    }
    dbus::close_lock_bus();
    // Without a watch nothing is known: counting goes on.
    on_report(false);
}

struct Watch {
    std::thread thread;
    ~Watch() {
        if (!thread.joinable()) return;
        post(stop);
        thread.join();
    }
};
Watch watch;

}  // namespace

void start() {
    if (watch.thread.joinable() || !dbus::open_lock_bus(on_report)) return;
    wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    stop = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake < 0 || stop < 0) {
        dbus::close_lock_bus();
        locked_now.store(false);
        return;
    }
    watch.thread = std::thread(watch_loop);
}

int wake_fd() { return wake; }

void take_wake() {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = ::read(wake, &count, sizeof count);
}

}  // namespace pendolux::session_lock

namespace pendolux::platform {

// A lock and unlock between two calls still holds what came in between.
bool take_session_locked() {
    const bool since = session_lock::locked_since_taken.exchange(false);
    return session_lock::locked_now.load() || since;
}

}  // namespace pendolux::platform
