#pragma once
// Builds Positions calls as a compositor's script engine would send them,
// sealed and ready to read, without a bus daemon.
#include <sys/socket.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <functional>

#include "platform/dbus/position_service.h"

namespace pendolux::test {

class PositionsMessages {
public:
    PositionsMessages() {
        int ends[2] = {-1, -1};
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
        other_end_ = ends[1];
        sd_bus_new(&bus_);
        // A started bus, though nobody answers: messages can be made on it.
        if (sd_bus_set_fd(bus_, ends[0], ends[0]) < 0 || sd_bus_start(bus_) < 0) bus_ = sd_bus_unref(bus_);
    }
    ~PositionsMessages() {
        sd_bus_unref(bus_);
        if (other_end_ >= 0) ::close(other_end_);
    }
    PositionsMessages(const PositionsMessages&) = delete;
    PositionsMessages& operator=(const PositionsMessages&) = delete;

    // A call whose arguments `append` writes; null when it could not be made.
    sd_bus_message* make(const std::function<int(sd_bus_message*)>& append) {
        sd_bus_message* message = nullptr;
        if (bus_ == nullptr || sd_bus_message_new_method_call(bus_, &message, dbus::service_name, dbus::service_path,
                                                              dbus::service_interface, "Positions") < 0)
            return nullptr;
        if (append(message) < 0 || sd_bus_message_seal(message, ++cookie_, 0) < 0 ||
            sd_bus_message_rewind(message, 1) < 0)
            return sd_bus_message_unref(message);
        return message;
    }

private:
    sd_bus* bus_ = nullptr;
    int other_end_ = -1;
    std::uint64_t cookie_ = 0;
};

}  // namespace pendolux::test
