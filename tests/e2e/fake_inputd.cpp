// A stand-in for pendolux-inputd on a socket of the test's choosing: each
// client gets the hello, the totals and one minute's tallies given on the
// command line once (the first client only), then the connection stays open
// until the client hangs up. Usage: fake_inputd SOCKET KEYSTROKES CLICKS [CODE=PRESSES...]
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/inputd_protocol/input_counts_message.h"

namespace {

using namespace pendolux::input_counts;

bool send_packet(int client, const std::vector<std::uint8_t>& packet) {
    return send(client, packet.data(), packet.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(packet.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: fake_inputd SOCKET KEYSTROKES CLICKS [CODE=PRESSES...]\n");
        return 2;
    }
    const std::string path = argv[1];
    const auto keystrokes = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
    const auto clicks = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
    std::vector<KeyTally> tallies;
    for (int i = 4; i < argc; ++i) {
        const char* equals = std::strchr(argv[i], '=');
        if (equals == nullptr) return 2;
        tallies.push_back({static_cast<std::uint16_t>(std::strtoul(argv[i], nullptr, 10)),
                           static_cast<std::uint32_t>(std::strtoul(equals + 1, nullptr, 10))});
    }

    // The service sends codes ascending; so may the command line leave them unsorted.
    std::sort(tallies.begin(), tallies.end(), [](const KeyTally& a, const KeyTally& b) { return a.code < b.code; });

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return 2;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int listener = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    unlink(path.c_str());
    if (listener < 0 || bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 4) != 0) {
        std::perror("fake_inputd");
        return 1;
    }
    std::printf("listening\n");
    std::fflush(stdout);
    bool counts_sent = false;
    for (;;) {
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0) continue;
        bool sent = send_packet(client, encode_hello());
        if (sent && !counts_sent) {
            sent =
                send_packet(client, encode_totals(keystrokes, clicks)) && send_packet(client, encode_tallies(tallies));
            counts_sent = sent;
            std::printf("counts sent\n");
            std::fflush(stdout);
        }
        // The client sends nothing: a read returns when it hangs up.
        char ignored = 0;
        while (sent && recv(client, &ignored, 1, 0) > 0) {}
        close(client);
    }
}
