#pragma once
// The lock watch: a thread of its own waits on the bus (platform/dbus/lock_bus.h),
// so the sampler never waits for one. It reads the state through
// take_session_locked, and a change wakes it through wake_fd, so input after
// an unlock is not taken while the lock is still latched.
namespace pendolux::session_lock {

// Start-up, before the sampler starts: reads the state once and watches it.
void start();
// Readable after a change of the state; -1 while nothing is watched.
int wake_fd();
// Sampler thread: empties wake_fd once it was readable.
void take_wake();

}  // namespace pendolux::session_lock
