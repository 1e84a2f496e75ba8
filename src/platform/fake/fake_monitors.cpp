// The monitors the tests describe; none until they do.
#include <mutex>

#include "platform/fake/fake_platform.h"
#include "platform/monitors.h"

namespace pendolux {
namespace {

std::mutex monitors_lock;
std::vector<platform::MonitorInfo>& reported() {
    static auto* const list = new std::vector<platform::MonitorInfo>;  // outlives a still running sampler
    return *list;
}

}  // namespace

namespace fake_platform {
void set_monitors(std::vector<platform::MonitorInfo> monitors) {
    std::lock_guard guard(monitors_lock);
    reported() = std::move(monitors);
}
}  // namespace fake_platform

namespace platform {
std::vector<MonitorInfo> monitors() {
    std::lock_guard guard(monitors_lock);
    return reported();
}
}  // namespace platform

}  // namespace pendolux
