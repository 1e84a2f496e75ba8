/*
 * Serves the Positions method on the session bus and queues the pointer positions it accepts until
 * take_positions hands them over. open_position_service must succeed first. After that the caller
 * polls the descriptor from position_service_poll and calls process_position_service, which
 * dispatches each call to on_object_message. Accepted positions go into waiting, with times raised
 * so they never go back, both within a call and across calls. A lost connection closes the bus for
 * good, and every later call then finds bus null.
 */
#include "platform/dbus/position_service.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/dbus/position_decoder.h"

namespace pendolux::dbus {
namespace {

sd_bus* bus = nullptr;
sd_bus_slot* object_slot = nullptr;
std::vector<platform::TimedInput> waiting;
// The highest time handed out so far. It is never reset, not even by take_positions, so the order
// holds across calls. Starting at the smallest value means the first time is never raised.
std::int64_t last_time = INT64_MIN;
std::atomic<bool> seen{false};

// Every message for our object comes here, so Positions can take all the
// signatures the compositors' script engines marshal a number array to.
int on_object_message(sd_bus_message* message, void*, sd_bus_error*) {
    // Returning 0 marks any other message as unhandled and leaves it to sd-bus.
    if (sd_bus_message_is_method_call(message, service_interface, "Positions") <= 0) return 0;
    // read_positions only appends, so positions from earlier calls stay below this index, and only
    // the new ones are clamped.
    const std::size_t before = waiting.size();
    const PositionsRead result = read_positions(message, waiting);
    if (result != PositionsRead::ok)
        return sd_bus_reply_method_errorf(message, SD_BUS_ERROR_INVALID_ARGS, "%s", positions_error_text(result));
    for (std::size_t i = before; i < waiting.size(); ++i) {
        // With last_time 500 and new times 480 and 510, they become 500 and 510, and last_time
        // ends at 510.
        if (waiting[i].time_ms < last_time) waiting[i].time_ms = last_time;
        last_time = waiting[i].time_ms;
    }
    // An empty array is accepted and answered, but it does not count as a position having arrived.
    if (waiting.size() > before) seen.store(true);
    // Nothing goes out when the caller asked for no reply.
    return sd_bus_reply_method_return(message, "");
}

void close_bus() {
    // Both unref calls return null, so the slot and bus are cleared and open_position_service can
    // try again. The object is removed before the connection goes.
    object_slot = sd_bus_slot_unref(object_slot);
    bus = sd_bus_flush_close_unref(bus);
}

}  // namespace

bool open_position_service() {
    if (bus != nullptr) return true;
    int failure = sd_bus_open_user(&bus);
    if (failure < 0) {
        std::fprintf(stderr, "pendolux: keine Sitzungs-D-Bus-Verbindung (%s); die Mausstrecke wird nicht gemessen\n",
                     std::strerror(-failure));
        // Clears whatever sd_bus_open_user may have left there, so the early return in a later
        // call is not taken.
        bus = nullptr;
        return false;
    }
    failure = sd_bus_add_object(bus, &object_slot, service_path, on_object_message, nullptr);
    // The name is taken only after the object is served, so calls that arrive once the name is
    // owned find a handler. With flags 0 the request fails if another program owns the name.
    if (failure >= 0) failure = sd_bus_request_name(bus, service_name, 0);
    if (failure < 0) {
        std::fprintf(stderr,
                     "pendolux: der D-Bus-Name %s ist nicht zu bekommen (%s); die Mausstrecke wird nicht "
                     "gemessen\n",
                     service_name, std::strerror(-failure));
        close_bus();
        return false;
    }
    return true;
}

sd_bus* position_service_bus() { return bus; }

PollWish position_service_poll() { return poll_wish(bus); }

PollWish poll_wish(sd_bus* bus) {
    PollWish wish;
    if (bus == nullptr) return wish;
    const int fd = sd_bus_get_fd(bus);
    const int events = sd_bus_get_events(bus);
    if (fd < 0 || events < 0) return wish;
    wish.fd = fd;
    wish.events = static_cast<short>(events);
    std::uint64_t deadline_us = 0;
    // sd-bus gives an absolute CLOCK_MONOTONIC deadline in microseconds, with UINT64_MAX meaning
    // none; timeout_ms then stays -1.
    if (sd_bus_get_timeout(bus, &deadline_us) >= 0 && deadline_us != UINT64_MAX) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const std::uint64_t now_us =
            static_cast<std::uint64_t>(now.tv_sec) * 1000000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000u;
        // Rounds up so poll does not wake just before the deadline. For a deadline 500 µs ahead,
        // (500 + 999) / 1000 = 1 ms. A deadline already past gives 0.
        const std::uint64_t left_ms = deadline_us <= now_us ? 0 : (deadline_us - now_us + 999u) / 1000u;
        // Capped at one minute, which also keeps the value within int.
        wish.timeout_ms = static_cast<int>(left_ms < 60000u ? left_ms : 60000u);
    }
    return wish;
}

bool process_position_service() {
    if (bus == nullptr) return false;
    for (;;) {
        // Each call handles at most one piece of work and returns a positive value while there may
        // be more, so the loop runs until it returns 0.
        const int done = sd_bus_process(bus, nullptr);
        if (done == 0) return true;
        if (done < 0) {
            std::fprintf(stderr, "pendolux: die Sitzungs-D-Bus-Verbindung ist verloren (%s)\n", std::strerror(-done));
            close_bus();
            return false;
        }
    }
}

bool positions_waiting() { return !waiting.empty(); }

void take_positions(std::vector<platform::TimedInput>& into) {
    // Leaves last_time untouched, so times from later calls are still raised to the last one
    // handed out.
    into.insert(into.end(), waiting.begin(), waiting.end());
    waiting.clear();
}

bool positions_seen() { return seen.load(); }

}  // namespace pendolux::dbus
