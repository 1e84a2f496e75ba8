/*
 * Keeps one non-blocking SOCK_SEQPACKET connection to the input service in file-scope state shared
 * by connect, take and the accessors. connect opens it only while it is closed. take drains every
 * waiting packet, decodes each and sums totals and mapped tallies into one Taken. close_with drops
 * the socket and records why in one step, so fd() is -1 whenever state() is not connected.
 */
#include "platform/inputd/inputd_client.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/inputd_protocol/input_counts_message.h"
#include "platform/inputd/key_tally_mapping.h"

namespace pendolux::inputd_client {
namespace {

int connection = -1;
InputServiceState current = InputServiceState::missing;

std::string socket_path() {
    const char* override_path = std::getenv("PENDOLUX_INPUTD_SOCKET");
    // An empty variable counts as unset.
    return override_path != nullptr && *override_path != '\0' ? override_path : default_socket;
}

void close_with(InputServiceState why) {
    if (connection >= 0) close(connection);
    connection = -1;
    current = why;
}

}  // namespace

InputServiceState connect() {
    if (connection >= 0) return current;
    const std::string path = socket_path();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path needs room for the terminating NUL, so a path of its full length or longer is
    // treated as no service listening.
    if (path.size() >= sizeof address.sun_path) return current = InputServiceState::missing;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    connection = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (connection < 0) return current = InputServiceState::missing;
    // A non-blocking connect may report EINPROGRESS; that is taken as connected, and a later
    // failure then surfaces as a recv error in take.
    if (::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        errno != EINPROGRESS) {
        close_with(InputServiceState::missing);
        return current;
    }
    // Taken as connected until the service refuses or hangs up.
    current = InputServiceState::connected;
    return current;
}

void disconnect() { close_with(InputServiceState::missing); }

InputServiceState state() { return current; }

int fd() { return connection; }

Taken take() {
    Taken taken;
    // One byte more than the largest message, so a longer packet still arrives longer than
    // max_message_size instead of being cut to a size that fits.
    std::array<std::uint8_t, input_counts::max_message_size + 1> packet{};
    while (connection >= 0) {
        const ssize_t got = recv(connection, packet.data(), packet.size(), MSG_DONTWAIT);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // A result of 0 is the service hanging up; any error other than EINTR or EAGAIN also ends
        // the connection.
        if (got <= 0) {
            close_with(InputServiceState::missing);
            break;
        }
        const auto message = input_counts::decode({packet.data(), static_cast<std::size_t>(got)});
        if (!message) {
            close_with(InputServiceState::missing);
            break;
        }
        switch (message->kind) {
        // A hello carries no counts.
        case input_counts::Kind::hello: break;
        case input_counts::Kind::totals:
            taken.keystrokes += message->keystrokes;
            taken.clicks += message->clicks;
            break;
        case input_counts::Kind::tallies: {
            const std::vector<VirtualKeyTally> mapped = map_tallies(message->tallies);
            taken.tallies.insert(taken.tallies.end(), mapped.begin(), mapped.end());
            taken.tallies_arrived = true;
            break;
        }
        // Closing ends the loop, so packets queued after a refusal are left unread.
        case input_counts::Kind::refused: close_with(InputServiceState::refused); break;
        }
    }
    return taken;
}

}  // namespace pendolux::inputd_client
