#include "platform/dbus/locked_hint_reader.h"

#include <cstdlib>
#include <cstring>

namespace pendolux::dbus {
namespace {

constexpr const char* session_interface = "org.freedesktop.login1.Session";
constexpr const char* locked_hint = "LockedHint";

// The invalidated names (as): LockedHint among them asks for a fresh read.
LockedHintChange read_invalidated(sd_bus_message* message) {
    char** names = nullptr;
    if (sd_bus_message_read_strv(message, &names) < 0) return LockedHintChange::none;
    bool stale = false;
    for (char** name = names; name != nullptr && *name != nullptr; ++name) {
        stale = stale || std::strcmp(*name, locked_hint) == 0;
        std::free(*name);
    }
    std::free(static_cast<void*>(names));
    return stale ? LockedHintChange::read_again : LockedHintChange::none;
}

}  // namespace

LockedHintChange read_locked_hint_change(sd_bus_message* message) {
    const char* interface = nullptr;
    if (sd_bus_message_read(message, "s", &interface) < 0 || interface == nullptr ||
        std::strcmp(interface, session_interface) != 0)
        return LockedHintChange::none;
    if (sd_bus_message_enter_container(message, 'a', "{sv}") <= 0) return LockedHintChange::none;
    for (;;) {
        const int entry = sd_bus_message_enter_container(message, 'e', "sv");
        if (entry < 0) return LockedHintChange::none;
        if (entry == 0) break;
        const char* name = nullptr;
        if (sd_bus_message_read(message, "s", &name) < 0 || name == nullptr) return LockedHintChange::none;
        if (std::strcmp(name, locked_hint) == 0) {
            int value = 0;
            if (sd_bus_message_read(message, "v", "b", &value) < 0) return LockedHintChange::none;
            return value != 0 ? LockedHintChange::locked : LockedHintChange::unlocked;
        }
        if (sd_bus_message_skip(message, "v") < 0 || sd_bus_message_exit_container(message) < 0)
            return LockedHintChange::none;
    }
    if (sd_bus_message_exit_container(message) < 0) return LockedHintChange::none;
    return read_invalidated(message);
}

}  // namespace pendolux::dbus
