// pendolux-inputd: counts keystrokes and clicks on the input devices and
// hands the counts (never the keys' order, never their times) to the gadget
// of the user at the seat. Started by systemd through its socket.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <systemd/sd-daemon.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "inputd/self_test.h"
#include "inputd/service_loop.h"

namespace {

using namespace pendolux::inputd;

int usage() {
    std::fputs(
        "usage: pendolux-inputd [--socket PATH] [--idle-exit SECONDS]\n"
        "       pendolux-inputd --self-test [SECONDS]\n"
        "Without --socket the listening socket comes from systemd.\n"
        "--self-test counts keystrokes and clicks on this machine's devices for 10 s\n"
        "(or SECONDS) and prints the counts; it needs read access to /dev/input.\n",
        stderr);
    return 2;
}

int bind_socket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    unlink(path.c_str());
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

int main(int argc, char** argv) {
    ServiceOptions options;
    std::string socket_path;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--self-test") {
            const int seconds = i + 1 < argc ? std::atoi(argv[i + 1]) : 10;
            return run_self_test(seconds > 0 ? seconds : 10);
        }
        if (arg == "--socket" && i + 1 < argc) {
            socket_path = argv[++i];
        } else if (arg == "--idle-exit" && i + 1 < argc) {
            const long seconds = std::atol(argv[++i]);
            if (seconds <= 0) return usage();
            options.idle_exit_ms = seconds * 1000;
        } else {
            return usage();
        }
    }
    if (!socket_path.empty()) {
        options.listen_fd = bind_socket(socket_path);
    } else if (sd_listen_fds(1) == 1) {
        options.listen_fd = SD_LISTEN_FDS_START;
        // systemd hands the socket over blocking; the loop accepts until none waits.
        const int flags = fcntl(options.listen_fd, F_GETFL);
        if (flags < 0 || fcntl(options.listen_fd, F_SETFL, flags | O_NONBLOCK) != 0) options.listen_fd = -1;
    }
    if (options.listen_fd < 0) {
        std::fputs("pendolux-inputd: no socket to listen on (start it through systemd, or give --socket)\n", stderr);
        return 1;
    }
    if (!open_logind_gate(options.gate)) {
        std::fputs("pendolux-inputd: logind cannot be reached; nobody can be served\n", stderr);
        return 1;
    }
    options.probe = evdev_probe();
    run_service(options);
    return 0;
}
