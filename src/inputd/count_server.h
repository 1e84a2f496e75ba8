#pragma once
// Hands out counts over a sequenced-packet Unix socket, to clients of the
// active seat0 session's user only, while that session is not locked: totals
// at most once per batch period, tallies once a minute. Never blocks: a
// client that does not read keeps its counts until it does or goes away.
// Counts no client has taken wait for the next client of the same user.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "core/inputd_protocol/input_counts_message.h"
#include "inputd/key_counter.h"
#include "inputd/session_gate.h"

namespace pendolux::inputd {

constexpr std::int64_t batch_period_ms = 25;

class CountServer {
public:
    CountServer(int listen_fd, SessionGate gate) : listen_fd_(listen_fd), gate_(gate) {}
    ~CountServer();
    CountServer(const CountServer&) = delete;
    CountServer& operator=(const CountServer&) = delete;

    int listen_fd() const { return listen_fd_; }
    std::vector<int> client_fds() const;
    // Clients whose socket was full: worth sending to once writable again.
    bool blocked(int fd) const;
    void client_writable(int fd);
    bool has_clients() const { return !clients_.empty(); }

    void accept_waiting(std::int64_t now_ms);
    // Anything a client sends is read and thrown away; hangs up at its end.
    void client_readable(int fd);
    // The active session or its lock may have changed.
    void recheck_clients();

    void add_counts(const CountedTotals& totals, std::span<const input_counts::KeyTally> tallies);
    // Sends what is due; tallies only when the minute is over.
    void send_due(std::int64_t now_ms, bool minute_over);
    // When send_due next has something to do, if anything waits.
    bool next_send(std::int64_t& at_ms) const;

private:
    struct Pending {
        std::uint64_t keystrokes = 0;
        std::uint64_t clicks = 0;
        std::map<std::uint16_t, std::uint64_t> tallies;
        bool empty() const { return keystrokes == 0 && clicks == 0 && tallies.empty(); }
        void add(const Pending& other);
    };
    struct Client {
        uid_t uid = 0;
        std::int64_t last_totals_ms = 0;
        bool blocked = false;
        bool tallies_due = false;
        Pending pending;
    };
    void refuse(int fd, input_counts::Refusal why);
    void drop(int fd);
    bool send_packet(int fd, const std::vector<std::uint8_t>& packet);

    int listen_fd_;
    SessionGate gate_;
    std::map<int, Client> clients_;
    uid_t unclaimed_owner_ = 0;
    Pending unclaimed_;
};

}  // namespace pendolux::inputd
