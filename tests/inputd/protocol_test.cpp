// The service's messages: what one end encodes the other decodes, and any
// packet that is not exactly one valid message is rejected whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/inputd_protocol/input_counts_message.h"

namespace pendolux::input_counts {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds an expected Message. Decoding a hello or totals packet must fill the fields it does not
// carry with these defaults, including not_active_session, or the equality checks fail.
Message message(Kind kind, std::uint32_t keystrokes = 0, std::uint32_t clicks = 0,
                Refusal refusal = Refusal::not_active_session, std::vector<KeyTally> tallies = {}) {
    Message m;
    m.kind = kind;
    m.keystrokes = keystrokes;
    m.clicks = clicks;
    m.refusal = refusal;
    m.tallies = std::move(tallies);
    return m;
}

TEST(InputCountsMessage, EachKindDecodesToWhatWasEncoded) {
    // Codes are in ascending order, since out-of-order entries are left out. 0x110 needs more than
    // one byte, and the largest 32-bit count must survive the round trip.
    const std::vector<KeyTally> tallies = {{1, 3}, {30, 1}, {0x110, 7}, {generic_alt, 0xFFFFFFFF}};
    const struct {
        Bytes packet;
        Message expected;
    } cases[] = {
        {encode_hello(), message(Kind::hello)},
        {encode_totals(12, 0xFFFFFFFF), message(Kind::totals, 12, 0xFFFFFFFF)},
        {encode_tallies(tallies), message(Kind::tallies, 0, 0, Refusal::not_active_session, tallies)},
        {encode_tallies({}), message(Kind::tallies)},
        {encode_refused(Refusal::no_peer_credentials), message(Kind::refused, 0, 0, Refusal::no_peer_credentials)},
    };
    // decode returns an optional-like result. Comparing it with a Message fails when decoding
    // refused the packet.
    for (const auto& c : cases) EXPECT_EQ(decode(c.packet), c.expected);
}

TEST(InputCountsMessage, TalliesLeaveOutZerosAndCodesOutOfOrderOrRange) {
    const std::vector<KeyTally> given = {{5, 1}, {6, 0}, {4, 2}, {7, 1}, {code_limit, 1}};
    // {6, 0} is dropped as zero, {4, 2} because 4 is below 5, and code_limit as out of range. Only
    // 5 and 7 remain.
    EXPECT_EQ(decode(encode_tallies(given))->tallies, (std::vector<KeyTally>{{5, 1}, {7, 1}}));
}

Bytes changed(Bytes packet, std::size_t at, std::uint8_t value) {
    // at() throws on an offset past the packet, so a wrong offset fails the test instead of
    // writing past the end.
    packet.at(at) = value;
    return packet;
}

Bytes cut(Bytes packet, std::size_t size) {
    packet.resize(size);
    return packet;
}

Bytes appended(Bytes packet) {
    packet.push_back(0);
    return packet;
}

// The offsets follow the case names: byte 0 is in the magic, 2 is the version, 3 the kind, 4 the
// length, and 6 holds the refusal or the tally count.
TEST(InputCountsMessage, MalformedPacketsAreRejected) {
    const Bytes totals = encode_totals(1, 2);
    const Bytes tallies = encode_tallies(std::vector<KeyTally>{{1, 1}, {2, 1}});
    const struct {
        std::string name;
        Bytes packet;
    } cases[] = {
        {"empty", {}},
        {"header cut", cut(totals, 5)},
        {"wrong magic", changed(totals, 0, 0)},
        {"another version", changed(totals, 2, 2)},
        {"unknown kind", changed(totals, 3, 9)},
        {"length says more", changed(totals, 4, 9)},
        {"byte past the length", appended(totals)},
        {"hello with payload", changed(appended(encode_hello()), 4, 1)},
        {"unknown refusal", changed(encode_refused(Refusal::not_active_session), 6, 7)},
        {"tally count says more", changed(tallies, 6, 3)},
        {"tally count past the limit", changed(changed(tallies, 6, 0xFF), 7, 0xFF)},
        {"tallies out of order", changed(tallies, 14, 1)},
        {"a zero tally", changed(tallies, 10, 0)},
        {"code out of range", changed(tallies, 9, 0x04)},
    };
    // Each packet is decoded on its own, and its name labels any failure.
    for (const auto& c : cases) EXPECT_FALSE(decode(c.packet)) << c.name;
}

}  // namespace
}  // namespace pendolux::input_counts
