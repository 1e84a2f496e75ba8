#include "platform/dbus/lock_bus.h"

#include <systemd/sd-login.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/dbus/locked_hint_reader.h"

namespace pendolux::dbus {
namespace {

// A peer that does not answer delays the start by no more than this per call.
constexpr std::uint64_t call_timeout_us = 250'000;
// A peer flooding the bus cannot keep the watch from its other duties.
constexpr int messages_per_process = 64;

constexpr const char* logind = "org.freedesktop.login1";
constexpr const char* logind_path = "/org/freedesktop/login1";
constexpr const char* session_interface = "org.freedesktop.login1.Session";
constexpr const char* screen_saver = "org.freedesktop.ScreenSaver";

sd_bus* bus = nullptr;
sd_bus_slot* watch = nullptr;
LockReport report = nullptr;
std::string session_path;

struct Error {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    Error() = default;
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
    ~Error() { sd_bus_error_free(&error); }
};

struct Reply {
    sd_bus_message* message = nullptr;
    Reply() = default;
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;
    ~Reply() { sd_bus_message_unref(message); }
};

bool read_locked_hint(bool& locked) {
    Error error;
    int value = 0;
    if (sd_bus_get_property_trivial(bus, logind, session_path.c_str(), session_interface, "LockedHint", &error.error,
                                    'b', &value) < 0)
        return false;
    locked = value != 0;
    return true;
}

std::string answered_path(const Reply& reply) {
    const char* path = nullptr;
    if (sd_bus_message_read(reply.message, "o", &path) < 0 || path == nullptr) return {};
    return path;
}

std::string session_named(const char* id) {
    Error error;
    Reply reply;
    if (sd_bus_call_method(bus, logind, logind_path, "org.freedesktop.login1.Manager", "GetSession", &error.error,
                           &reply.message, "s", id) < 0)
        return {};
    return answered_path(reply);
}

std::string session_of_our_process() {
    Error error;
    Reply reply;
    if (sd_bus_call_method(bus, logind, logind_path, "org.freedesktop.login1.Manager", "GetSessionByPID", &error.error,
                           &reply.message, "u", static_cast<std::uint32_t>(::getpid())) < 0)
        return {};
    return answered_path(reply);
}

// Checks the session names in turn, as logind's own clients do: the one the
// login gave us, the one our process runs in, the one logind picks for us.
bool watch_first_session_that_answers(bool& locked) {
    std::string candidates[4];
    if (const char* id = std::getenv("XDG_SESSION_ID"); id != nullptr && *id != '\0') candidates[0] = id;
    char* own = nullptr;
    if (sd_pid_get_session(0, &own) >= 0 && own != nullptr) candidates[1] = own;
    std::free(own);
    candidates[3] = "auto";
    for (int i = 0; i < 4; ++i) {
        if (i != 2 && candidates[i].empty()) continue;
        session_path = i == 2 ? session_of_our_process() : session_named(candidates[i].c_str());
        if (session_path.empty()) continue;
        if (read_locked_hint(locked)) return true;
    }
    session_path.clear();
    return false;
}

int on_session_properties(sd_bus_message* message, void*, sd_bus_error*) {
    bool locked = false;
    switch (read_locked_hint_change(message)) {
    case LockedHintChange::none: break;
    case LockedHintChange::locked: report(true); break;
    case LockedHintChange::unlocked: report(false); break;
    case LockedHintChange::read_again:
        if (read_locked_hint(locked)) report(locked);
        break;
    }
    return 0;
}

bool open_logind() {
    if (sd_bus_open_system(&bus) < 0) return false;
    sd_bus_set_method_call_timeout(bus, call_timeout_us);
    bool locked = false;
    if (!watch_first_session_that_answers(locked)) return false;
    // Watched before the state is read again, so no change falls between.
    if (sd_bus_match_signal(bus, &watch, logind, session_path.c_str(), "org.freedesktop.DBus.Properties",
                            "PropertiesChanged", on_session_properties, nullptr) < 0 ||
        !read_locked_hint(locked))
        return false;
    report(locked);
    return true;
}

int on_screen_saver_active(sd_bus_message* message, void*, sd_bus_error*) {
    int active = 0;
    if (sd_bus_message_read(message, "b", &active) >= 0) report(active != 0);
    return 0;
}

// Desktops serve it under one path or two; the signal is taken from any.
bool open_screen_saver() {
    if (sd_bus_open_user(&bus) < 0) return false;
    sd_bus_set_method_call_timeout(bus, call_timeout_us);
    if (sd_bus_match_signal(bus, &watch, screen_saver, nullptr, screen_saver, "ActiveChanged", on_screen_saver_active,
                            nullptr) < 0)
        return false;
    Error error;
    Reply reply;
    int active = 0;
    if (sd_bus_call_method(bus, screen_saver, "/org/freedesktop/ScreenSaver", screen_saver, "GetActive", &error.error,
                           &reply.message, "") < 0 ||
        sd_bus_message_read(reply.message, "b", &active) < 0)
        return false;
    report(active != 0);
    return true;
}

}  // namespace

bool open_lock_bus(LockReport on_report) {
    close_lock_bus();
    report = on_report;
    if (open_logind()) return true;
    close_lock_bus();
    if (open_screen_saver()) return true;
    close_lock_bus();
    return false;
}

PollWish lock_bus_poll() { return poll_wish(bus); }

bool process_lock_bus() {
    if (bus == nullptr) return false;
    for (int i = 0; i < messages_per_process; ++i) {
        const int done = sd_bus_process(bus, nullptr);
        if (done == 0) return true;
        if (done < 0) {
            close_lock_bus();
            return false;
        }
    }
    return true;
}

void close_lock_bus() {
    watch = sd_bus_slot_unref(watch);
    bus = sd_bus_flush_close_unref(bus);
    session_path.clear();
}

}  // namespace pendolux::dbus
