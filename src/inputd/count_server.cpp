#include "inputd/count_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace pendolux::inputd {
namespace {

constexpr std::uint64_t packet_max = std::numeric_limits<std::uint32_t>::max();

std::uint32_t clip(std::uint64_t value) { return static_cast<std::uint32_t>(std::min(value, packet_max)); }

}  // namespace

void CountServer::Pending::add(const Pending& other) {
    keystrokes += other.keystrokes;
    clicks += other.clicks;
    for (const auto& [code, presses] : other.tallies) tallies[code] += presses;
}

CountServer::~CountServer() {
    for (const auto& [fd, client] : clients_) close(fd);
}

std::vector<int> CountServer::client_fds() const {
    std::vector<int> fds;
    for (const auto& [fd, client] : clients_) fds.push_back(fd);
    return fds;
}

bool CountServer::blocked(int fd) const {
    const auto found = clients_.find(fd);
    return found != clients_.end() && found->second.blocked;
}

void CountServer::client_writable(int fd) {
    const auto found = clients_.find(fd);
    if (found != clients_.end()) found->second.blocked = false;
}

bool CountServer::send_packet(int fd, const std::vector<std::uint8_t>& packet) {
    const ssize_t sent = send(fd, packet.data(), packet.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    return sent == static_cast<ssize_t>(packet.size());
}

void CountServer::refuse(int fd, input_counts::Refusal why) {
    send_packet(fd, input_counts::encode_refused(why));
    close(fd);
}

void CountServer::accept_waiting(std::int64_t now_ms) {
    for (;;) {
        const int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;
        }
        ucred peer{};
        socklen_t size = sizeof peer;
        if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer) {
            refuse(fd, input_counts::Refusal::no_peer_credentials);
            continue;
        }
        const ActiveSession active = gate_.active();
        if (!active.present || active.uid != peer.uid) {
            refuse(fd, input_counts::Refusal::not_active_session);
            continue;
        }
        if (!send_packet(fd, input_counts::encode_hello())) {
            close(fd);
            continue;
        }
        Client& client = clients_[fd];
        client.uid = peer.uid;
        client.last_totals_ms = now_ms - batch_period_ms;
        if (unclaimed_owner_ == peer.uid) {
            client.pending = unclaimed_;
            unclaimed_ = {};
        }
    }
}

void CountServer::drop(int fd) {
    const auto found = clients_.find(fd);
    if (found == clients_.end()) return;
    // Not handed out: kept for the user's next client.
    if (!found->second.pending.empty()) {
        if (unclaimed_owner_ != found->second.uid) unclaimed_ = {};
        unclaimed_owner_ = found->second.uid;
        unclaimed_.add(found->second.pending);
    }
    clients_.erase(found);
    close(fd);
}

void CountServer::client_readable(int fd) {
    unsigned char sink[256];
    for (;;) {
        const ssize_t got = recv(fd, sink, sizeof sink, MSG_DONTWAIT);
        if (got > 0) continue;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        drop(fd);
        return;
    }
}

void CountServer::recheck_clients() {
    const ActiveSession active = gate_.active();
    std::vector<int> gone;
    for (const auto& [fd, client] : clients_)
        if (!active.present || active.uid != client.uid) gone.push_back(fd);
    for (const int fd : gone) {
        send_packet(fd, input_counts::encode_refused(input_counts::Refusal::not_active_session));
        drop(fd);
    }
}

void CountServer::add_counts(const CountedTotals& totals, std::span<const input_counts::KeyTally> tallies) {
    if (totals.keystrokes == 0 && totals.clicks == 0 && tallies.empty()) return;
    // Typing on the lock screen, or by nobody's session, is no one's to count.
    const ActiveSession active = gate_.active();
    if (!active.present || active.locked) return;
    Pending batch;
    batch.keystrokes = totals.keystrokes;
    batch.clicks = totals.clicks;
    for (const input_counts::KeyTally& tally : tallies) batch.tallies[tally.code] += tally.presses;
    bool served = false;
    for (auto& [fd, client] : clients_) {
        if (client.uid != active.uid) continue;
        client.pending.add(batch);
        served = true;
    }
    if (served) return;
    if (unclaimed_owner_ != active.uid) unclaimed_ = {};
    unclaimed_owner_ = active.uid;
    unclaimed_.add(batch);
}

void CountServer::send_due(std::int64_t now_ms, bool minute_over) {
    std::vector<int> failed;
    for (auto& [fd, client] : clients_) {
        if (minute_over) client.tallies_due = true;
        if (client.blocked) continue;
        Pending& pending = client.pending;
        if ((pending.keystrokes != 0 || pending.clicks != 0) && now_ms - client.last_totals_ms >= batch_period_ms) {
            const std::uint32_t keystrokes = clip(pending.keystrokes);
            const std::uint32_t clicks = clip(pending.clicks);
            if (send_packet(fd, input_counts::encode_totals(keystrokes, clicks))) {
                pending.keystrokes -= keystrokes;
                pending.clicks -= clicks;
                client.last_totals_ms = now_ms;
            } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
                client.blocked = true;
                continue;
            } else {
                failed.push_back(fd);
                continue;
            }
        }
        if (client.tallies_due && pending.tallies.empty()) client.tallies_due = false;
        if (client.tallies_due) {
            std::vector<input_counts::KeyTally> tallies;
            for (const auto& [code, presses] : pending.tallies) tallies.push_back({code, clip(presses)});
            if (send_packet(fd, input_counts::encode_tallies(tallies))) {
                for (const input_counts::KeyTally& tally : tallies)
                    if ((pending.tallies[tally.code] -= tally.presses) == 0) pending.tallies.erase(tally.code);
                client.tallies_due = false;
            } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
                client.blocked = true;
            } else {
                failed.push_back(fd);
            }
        }
    }
    for (const int fd : failed) drop(fd);
}

bool CountServer::next_send(std::int64_t& at_ms) const {
    bool any = false;
    for (const auto& [fd, client] : clients_) {
        if (client.blocked || (client.pending.keystrokes == 0 && client.pending.clicks == 0)) continue;
        const std::int64_t due = client.last_totals_ms + batch_period_ms;
        at_ms = any ? std::min(at_ms, due) : due;
        any = true;
    }
    return any;
}

}  // namespace pendolux::inputd
