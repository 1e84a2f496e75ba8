#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/second_start.h"

namespace pendolux::platform {
namespace {

int listening = -1;
std::function<void()> second_start_handler;

// $XDG_RUNTIME_DIR/pendolux-<hash of the folder>: the user's own, private
// folder, emptied when the session ends. Empty without one or when too long.
std::string socket_path(const std::string& folder) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] != '/') return {};
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const char c : folder) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char name[40];
    std::snprintf(name, sizeof name, "/pendolux-%016llx", static_cast<unsigned long long>(hash));
    std::string path = std::string(runtime) + name;
    return path.size() < sizeof(sockaddr_un{}.sun_path) ? path : std::string{};
}

sockaddr_un address_of(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

}  // namespace

bool open_second_start_channel(const std::string& folder, std::function<void()> on_second_start) {
    const std::string path = socket_path(folder);
    if (path.empty()) return false;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    // Whoever holds the folder's lock owns the name: a socket left there by a
    // program that crashed is stale.
    ::unlink(path.c_str());
    const sockaddr_un address = address_of(path);
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(socket, 4) != 0) {
        ::close(socket);
        return false;
    }
    if (listening >= 0) ::close(listening);
    listening = socket;
    second_start_handler = std::move(on_second_start);
    return true;
}

int second_start_socket() { return listening; }

void take_second_starts() {
    bool knocked = false;
    for (;;) {
        // What a client sends is never read: being connected is the whole message.
        const int client = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            if (errno == EINTR) continue;
            break;
        }
        ::close(client);
        knocked = true;
    }
    if (knocked && second_start_handler) second_start_handler();
}

bool knock_on_running_program(const std::string& folder) {
    const std::string path = socket_path(folder);
    if (path.empty()) return false;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    const sockaddr_un address = address_of(path);
    const bool connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return connected;
}

}  // namespace pendolux::platform
