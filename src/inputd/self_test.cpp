#include "inputd/self_test.h"

#include <fcntl.h>
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "inputd/device_folder.h"
#include "inputd/input_devices.h"
#include "inputd/key_counter.h"
#include "inputd/service_loop.h"

namespace pendolux::inputd {

int run_self_test(int seconds) {
    KeyCounter counter;
    InputDevices devices(counter, evdev_probe());
    const DeviceFolder folder("/dev/input");
    std::int64_t now = monotonic_ms();
    int opened = 0;
    for (const std::string& path : folder.all()) {
        const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 && devices.add(fd, now)) ++opened;
    }
    if (opened == 0) {
        std::fputs(
            "No keyboard or mouse could be opened in /dev/input (run as root or as a member of "
            "the group 'input').\n",
            stderr);
        return 1;
    }
    std::printf("%d device(s). Type and click for %d s...\n", opened, seconds);
    std::fflush(stdout);
    const std::int64_t end = now + seconds * 1000LL;
    std::vector<KeyEvent> events;
    CountedTotals totals;
    while ((now = monotonic_ms()) < end) {
        std::vector<pollfd> polled;
        for (const int fd : devices.fds()) polled.push_back({fd, POLLIN, 0});
        poll(polled.data(), polled.size(), static_cast<int>(std::min<std::int64_t>(end - now, 100)));
        now = monotonic_ms();
        events.clear();
        for (const pollfd& p : polled)
            if (p.revents != 0) devices.read(p.fd, events, now);
        std::stable_sort(events.begin(), events.end(),
                         [](const KeyEvent& a, const KeyEvent& b) { return a.time_ms < b.time_ms; });
        counter.take(events);
        counter.advance_to(now - 5);
        const CountedTotals batch = counter.take_totals();
        totals.keystrokes += batch.keystrokes;
        totals.clicks += batch.clicks;
    }
    counter.advance_to(now + 10);
    const CountedTotals last = counter.take_totals();
    std::printf("keystrokes %llu, clicks %llu\n", static_cast<unsigned long long>(totals.keystrokes + last.keystrokes),
                static_cast<unsigned long long>(totals.clicks + last.clicks));
    std::printf("presses per evdev code:");
    for (const input_counts::KeyTally& tally : counter.take_tallies())
        std::printf(" %u:%u", static_cast<unsigned>(tally.code), static_cast<unsigned>(tally.presses));
    std::printf("\n");
    return 0;
}

}  // namespace pendolux::inputd
