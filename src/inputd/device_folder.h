#pragma once
// Finds the event devices in a folder and notices new ones. inotify, not a
// udev monitor: the sandbox allows no netlink socket, and the node's group
// is set by udev after it appears, which inotify reports as a change too.
#include <string>
#include <vector>

namespace pendolux::inputd {

class DeviceFolder {
public:
    explicit DeviceFolder(std::string folder);
    ~DeviceFolder();
    DeviceFolder(const DeviceFolder&) = delete;
    DeviceFolder& operator=(const DeviceFolder&) = delete;

    int fd() const { return inotify_fd_; }
    // The event nodes there now (at start), or named by waiting notices.
    std::vector<std::string> all() const;
    std::vector<std::string> changed();

private:
    std::string folder_;
    int inotify_fd_ = -1;
};

}  // namespace pendolux::inputd
