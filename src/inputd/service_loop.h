#pragma once
// The service's one thread: devices, clients and logind in one poll loop.
#include <cstdint>
#include <string>
#include <vector>

#include "inputd/device_probe.h"
#include "inputd/session_gate.h"

namespace pendolux::inputd {

struct ServiceOptions {
    int listen_fd = -1;
    std::string device_folder = "/dev/input";  // empty: only the devices given
    std::vector<int> devices;                  // opened already (tests hand in pipes)
    DeviceProbe probe;
    SessionGate gate;
    std::int64_t idle_exit_ms = 120000;  // no client for this long: the service ends
    std::int64_t minute_ms = 60000;
    int stop_fd = -1;  // readable: the loop returns (tests)
};

// Returns when no client has been connected for idle_exit_ms, or on stop_fd.
void run_service(const ServiceOptions& options);

// Milliseconds on the clock the devices stamp their events with.
std::int64_t monotonic_ms();

}  // namespace pendolux::inputd
