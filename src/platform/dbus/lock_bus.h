#pragma once
// Whether the session is locked, as the buses tell it: logind's LockedHint
// of our own session on the system bus; where logind is absent or knows no
// session of ours, the desktop's org.freedesktop.ScreenSaver on the session
// bus. One connection, opened once and then used by one thread only.
#include "platform/dbus/position_service.h"

namespace pendolux::dbus {

// Called with the state read at the start and at every change.
using LockReport = void (*)(bool locked);

// Finds the source and reads the state once (each call bounded by a short
// timeout). False, with nothing left open and nothing said, where neither bus
// can tell.
bool open_lock_bus(LockReport report);
// The open connection's wait; fd -1 when none is open.
PollWish lock_bus_poll();
// Handles what has arrived without blocking; false once the bus is gone.
bool process_lock_bus();
void close_lock_bus();

}  // namespace pendolux::dbus
