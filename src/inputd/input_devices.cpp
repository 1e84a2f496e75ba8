#include "inputd/input_devices.h"

#include <linux/input.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pendolux::inputd {
namespace {

std::int64_t event_ms(const input_event& event) {
    return static_cast<std::int64_t>(event.input_event_sec) * 1000 + event.input_event_usec / 1000;
}

}  // namespace

InputDevices::~InputDevices() {
    for (const auto& [fd, device] : devices_) close(fd);
}

bool InputDevices::add(int fd, std::int64_t now_ms) {
    std::vector<std::uint16_t> down;
    if (!probe_.counts_input(fd) || !probe_.codes_down(fd, down)) {
        close(fd);
        return false;
    }
    Device& device = devices_[fd];
    for (const std::uint16_t code : down) {
        if (code >= evdev_code_count) continue;
        device.down.insert(code);
        counter_.hold_silently(code, now_ms);
    }
    return true;
}

void InputDevices::resync(int fd, Device& device, std::int64_t time_ms, std::vector<KeyEvent>& events) {
    std::vector<std::uint16_t> now_down;
    if (!probe_.codes_down(fd, now_down)) now_down.clear();
    const std::set<std::uint16_t> now(now_down.begin(), now_down.end());
    for (const std::uint16_t code : device.down)
        if (!now.contains(code)) events.push_back({time_ms, code, false});
    for (const std::uint16_t code : now) {
        // Pressed while events were lost: held from here on, not counted.
        if (code < evdev_code_count && !device.down.contains(code)) events.push_back({time_ms, code, true, true});
    }
    device.down.clear();
    for (const std::uint16_t code : now)
        if (code < evdev_code_count) device.down.insert(code);
}

bool InputDevices::read(int fd, std::vector<KeyEvent>& events, std::int64_t now_ms) {
    const auto found = devices_.find(fd);
    if (found == devices_.end()) return false;
    Device& device = found->second;
    unsigned char buffer[64 * sizeof(input_event)];
    for (;;) {
        std::size_t have = device.partial.size();
        if (have > 0) std::memcpy(buffer, device.partial.data(), have);
        const ssize_t got = ::read(fd, buffer + have, sizeof buffer - have);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        if (got <= 0) {  // end of file, ENODEV: unplugged
            remove(fd, now_ms, events);
            return false;
        }
        have += static_cast<std::size_t>(got);
        const std::size_t whole = have / sizeof(input_event);
        for (std::size_t i = 0; i < whole; ++i) {
            input_event event;
            std::memcpy(&event, buffer + i * sizeof event, sizeof event);
            if (event.type == EV_SYN && event.code == SYN_DROPPED) {
                device.dropping = true;
            } else if (device.dropping) {
                if (event.type == EV_SYN && event.code == SYN_REPORT) {
                    device.dropping = false;
                    resync(fd, device, event_ms(event), events);
                }
            } else if (event.type == EV_KEY && event.code < evdev_code_count && event.value != 2) {
                // Value 2 is the keyboard's repeat: never a press.
                const bool down = event.value != 0;
                const bool was_down = device.down.contains(event.code);
                if (down == was_down) continue;
                if (down)
                    device.down.insert(event.code);
                else
                    device.down.erase(event.code);
                events.push_back({event_ms(event), event.code, down});
            }
        }
        device.partial.assign(buffer + whole * sizeof(input_event), buffer + have);
    }
}

void InputDevices::remove(int fd, std::int64_t now_ms, std::vector<KeyEvent>& events) {
    const auto found = devices_.find(fd);
    if (found == devices_.end()) return;
    for (const std::uint16_t code : found->second.down) events.push_back({now_ms, code, false});
    devices_.erase(found);
    close(fd);
}

std::vector<int> InputDevices::fds() const {
    std::vector<int> out;
    for (const auto& [fd, device] : devices_) out.push_back(fd);
    return out;
}

}  // namespace pendolux::inputd
