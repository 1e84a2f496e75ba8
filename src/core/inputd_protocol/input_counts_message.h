#pragma once
// The messages the input service sends its one kind of client: each one a
// packet of its own (a sequenced-packet socket keeps them whole), in little
// endian, with a fixed header. The client never sends anything the service
// reads. Only counts travel: no key order and no time finer than a batch.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pendolux::input_counts {

constexpr std::uint16_t magic = 0x7850;  // "Px"
constexpr std::uint8_t version = 1;
constexpr std::size_t header_size = 6;  // magic, version, kind, payload length

enum class Kind : std::uint8_t {
    hello = 1,    // sent once on connect: the service serves this client
    totals = 2,   // keystrokes and clicks since the previous totals
    tallies = 3,  // presses per key code since the previous tallies (once a minute)
    refused = 4,  // sent once, then the service hangs up
};

enum class Refusal : std::uint8_t {
    not_active_session = 1,  // the client's user is not the active seat0 session's
    no_peer_credentials = 2,
};

// Key codes of the tallies: evdev key and button codes below generic_shift,
// then the three generic modifiers, counted as their sided keys held together.
constexpr std::uint16_t generic_shift = 0x300;
constexpr std::uint16_t generic_control = 0x301;
constexpr std::uint16_t generic_alt = 0x302;
constexpr std::uint16_t code_limit = 0x303;  // codes are below this

struct KeyTally {
    std::uint16_t code = 0;
    std::uint32_t presses = 0;
    bool operator==(const KeyTally&) const = default;
};
constexpr std::size_t max_tallies = code_limit;
constexpr std::size_t tally_size = 6;
constexpr std::size_t max_message_size = header_size + 2 + max_tallies * tally_size;

struct Message {
    Kind kind = Kind::hello;
    std::uint32_t keystrokes = 0;  // totals
    std::uint32_t clicks = 0;      // totals
    Refusal refusal = Refusal::not_active_session;
    std::vector<KeyTally> tallies;  // tallies: codes ascending, each once, none zero
    bool operator==(const Message&) const = default;
};

std::vector<std::uint8_t> encode_hello();
std::vector<std::uint8_t> encode_totals(std::uint32_t keystrokes, std::uint32_t clicks);
// Codes ascending; zero entries and codes out of order or range are left out.
std::vector<std::uint8_t> encode_tallies(std::span<const KeyTally> tallies);
std::vector<std::uint8_t> encode_refused(Refusal why);

// One whole packet; nothing when it is not exactly one valid message of this
// version (the client then hangs up and connects again later).
std::optional<Message> decode(std::span<const std::uint8_t> packet);

}  // namespace pendolux::input_counts
