#pragma once
// What a PropertiesChanged signal (sa{sv}as) of a logind session says of its
// LockedHint. The sender is another program: anything malformed says nothing.
#include <systemd/sd-bus.h>

namespace pendolux::dbus {

enum class LockedHintChange { none, locked, unlocked, read_again };

LockedHintChange read_locked_hint_change(sd_bus_message* message);

}  // namespace pendolux::dbus
