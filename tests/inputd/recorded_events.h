#pragma once
// Recorded evdev events, written as raw struct input_event records into
// pipes that the service's device reader takes as devices.
#include <linux/input.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <vector>

#include "inputd/device_probe.h"

namespace pendolux::test {

struct RecordedEvent {
    std::int64_t time_ms;
    std::uint16_t type;
    std::uint16_t code;
    std::int32_t value;
};

inline RecordedEvent key(std::int64_t ms, std::uint16_t code, std::int32_t value) { return {ms, EV_KEY, code, value}; }
inline RecordedEvent report(std::int64_t ms) { return {ms, EV_SYN, SYN_REPORT, 0}; }
inline RecordedEvent dropped(std::int64_t ms) { return {ms, EV_SYN, SYN_DROPPED, 0}; }

inline void write_events(int fd, const std::vector<RecordedEvent>& events) {
    for (const RecordedEvent& recorded : events) {
        input_event event{};
        event.input_event_sec = static_cast<decltype(event.input_event_sec)>(recorded.time_ms / 1000);
        event.input_event_usec = static_cast<decltype(event.input_event_usec)>(recorded.time_ms % 1000 * 1000);
        event.type = recorded.type;
        event.code = recorded.code;
        event.value = recorded.value;
        ASSERT_EQ(write(fd, &event, sizeof event), static_cast<ssize_t>(sizeof event));
    }
}

// The ioctls of a pipe "device": which codes it reports down, per read end.
struct FakeProbe {
    static inline std::map<int, std::vector<std::uint16_t>> down;
    static inline std::map<int, bool> counted;

    static inputd::DeviceProbe probe() {
        return {[](int fd) { return !counted.contains(fd) || counted[fd]; },
                [](int fd, std::vector<std::uint16_t>& codes) {
                    codes = down[fd];
                    return true;
                }};
    }
    static void reset() {
        down.clear();
        counted.clear();
    }
};

}  // namespace pendolux::test
