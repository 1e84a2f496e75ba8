#include "inputd/service_loop.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <optional>

#include "inputd/count_server.h"
#include "inputd/device_folder.h"
#include "inputd/input_devices.h"
#include "inputd/key_counter.h"

namespace pendolux::inputd {
namespace {

// Events stamped a little before now may not be readable yet: polls wait
// this much longer before they take the key state as complete.
constexpr std::int64_t settle_ms = 5;

enum class Source { listen, client, device, folder, gate, stop };

struct Watch {
    Source source;
    int fd;
};

}  // namespace

std::int64_t monotonic_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void run_service(const ServiceOptions& options) {
    KeyCounter counter;
    InputDevices devices(counter, options.probe);
    CountServer server(options.listen_fd, options.gate);
    std::optional<DeviceFolder> folder;
    std::map<std::string, int> opened;  // device path -> fd
    std::int64_t now = monotonic_ms();
    const auto open_device = [&](const std::string& path) {
        if (opened.contains(path)) return;
        const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 && devices.add(fd, now)) opened[path] = fd;
    };
    for (const int fd : options.devices) devices.add(fd, now);
    if (!options.device_folder.empty()) {
        folder.emplace(options.device_folder);
        for (const std::string& path : folder->all()) open_device(path);
    }

    std::int64_t last_client_ms = now;
    std::int64_t next_minute_ms = now + options.minute_ms;
    std::vector<KeyEvent> events;
    std::vector<pollfd> polled;
    std::vector<Watch> watches;
    for (;;) {
        polled.clear();
        watches.clear();
        const auto watch = [&](Source source, int fd, short what) {
            if (fd < 0) return;
            polled.push_back({fd, what, 0});
            watches.push_back({source, fd});
        };
        watch(Source::listen, server.listen_fd(), POLLIN);
        for (const int fd : server.client_fds())
            watch(Source::client, fd, static_cast<short>(POLLIN | (server.blocked(fd) ? POLLOUT : 0)));
        for (const int fd : devices.fds()) watch(Source::device, fd, POLLIN);
        if (folder) watch(Source::folder, folder->fd(), POLLIN);
        if (options.gate.watch_fds)
            for (const int fd : options.gate.watch_fds()) watch(Source::gate, fd, POLLIN);
        watch(Source::stop, options.stop_fd, POLLIN);

        std::int64_t wake = server.has_clients() ? next_minute_ms : last_client_ms + options.idle_exit_ms;
        if (counter.poll_pending()) wake = std::min(wake, counter.next_poll_ms() + settle_ms);
        if (std::int64_t send_at = 0; server.next_send(send_at)) wake = std::min(wake, send_at);
        const int timeout = static_cast<int>(std::clamp<std::int64_t>(wake - monotonic_ms(), 0, 60000));
        if (poll(polled.data(), polled.size(), timeout) < 0) continue;
        now = monotonic_ms();

        events.clear();
        bool gate_changed = false;
        for (std::size_t i = 0; i < polled.size(); ++i) {
            if (polled[i].revents == 0) continue;
            const int fd = watches[i].fd;
            switch (watches[i].source) {
            case Source::stop: return;
            case Source::listen: server.accept_waiting(now); break;
            case Source::client:
                if ((polled[i].revents & POLLOUT) != 0) server.client_writable(fd);
                if ((polled[i].revents & ~POLLOUT) != 0) server.client_readable(fd);
                break;
            case Source::device:
                if (!devices.read(fd, events, now))
                    std::erase_if(opened, [fd](const auto& entry) { return entry.second == fd; });
                break;
            case Source::folder:
                for (const std::string& path : folder->changed()) open_device(path);
                break;
            case Source::gate: gate_changed = true; break;
            }
        }
        if (gate_changed) {
            options.gate.watch_ready();
            server.recheck_clients();
        }
        // Devices are read one after another: their events are put in time order.
        std::stable_sort(events.begin(), events.end(),
                         [](const KeyEvent& a, const KeyEvent& b) { return a.time_ms < b.time_ms; });
        counter.take(events);
        counter.advance_to(now - settle_ms);
        const std::vector<input_counts::KeyTally> tallies = counter.take_tallies();
        server.add_counts(counter.take_totals(), tallies);

        const bool minute_over = now >= next_minute_ms;
        if (minute_over) next_minute_ms = now + options.minute_ms;
        server.send_due(now, minute_over);

        if (server.has_clients())
            last_client_ms = now;
        else if (now - last_client_ms >= options.idle_exit_ms)
            return;
    }
}

}  // namespace pendolux::inputd
