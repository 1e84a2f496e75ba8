#pragma once
// Whom the service serves: the user of the active session on seat0, and only
// while that session is not locked. Plain function pointers, so tests put a
// fake in place of logind.
#include <sys/types.h>

#include <vector>

namespace pendolux::inputd {

struct ActiveSession {
    bool present = false;  // seat0 has an active session
    uid_t uid = 0;
    bool locked = false;  // the session's lock screen is up
};

struct SessionGate {
    ActiveSession (*active)() = nullptr;
    // Descriptors that become readable when the answer may have changed, and
    // what to call then; none for a fake that never changes.
    std::vector<int> (*watch_fds)() = nullptr;
    void (*watch_ready)() = nullptr;
};

// logind through sd-login and sd-bus (LockedHint); false when the system bus
// cannot be reached.
bool open_logind_gate(SessionGate& gate);

}  // namespace pendolux::inputd
