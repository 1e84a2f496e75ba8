// Whether the session is locked, watched on the bus by a thread of its own.
#include "platform/session/session_lock.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <thread>

#include "platform/dbus/lock_bus.h"
#include "platform/lock_latch.h"
#include "platform/platform.h"

namespace pendolux::session_lock {
namespace {

platform::LockLatch latch;
int wake = -1;
int stop = -1;

void post(int fd) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(fd, &one, sizeof one);
}

void on_report(bool locked) {
    // Only a change wakes the sampler: a peer repeating itself costs it nothing.
    if (latch.report(locked) && wake >= 0) post(wake);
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
        latch.report(false);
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

bool take_session_locked() { return session_lock::latch.take(); }

}  // namespace pendolux::platform
