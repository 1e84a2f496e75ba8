// Positions calls of any shape a sender can make: the bytes choose the
// argument's signature and each element (any basic type, nested variants
// and arrays), and the decoder must take or refuse it whole.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_bytes.h"
#include "platform/dbus/position_decoder.h"
#include "platform/positions_message.h"

namespace {

constexpr char basic_types[] = {'y', 'b', 'n', 'q', 'i', 'u', 'x', 't', 'd', 's', 'o', 'g', 'h'};

int append_basic(sd_bus_message* m, char type, FuzzBytes& in) {
    const double raw = in.number();
    std::uint64_t whole = 0;
    std::memcpy(&whole, &raw, sizeof whole);
    switch (type) {
    case 'd': return sd_bus_message_append_basic(m, 'd', &raw);
    case 'b': {
        int truth = static_cast<int>(whole & 1u);
        return sd_bus_message_append_basic(m, 'b', &truth);
    }
    case 's': return sd_bus_message_append_basic(m, 's', "1");
    case 'o': return sd_bus_message_append_basic(m, 'o', "/a");
    case 'g': return sd_bus_message_append_basic(m, 'g', "ad");
    case 'h': return -1;  // no descriptors in a sealed message of our own
    default: return sd_bus_message_append_basic(m, type, &whole);
    }
}

int append_variant(sd_bus_message* m, FuzzBytes& in, int depth) {
    const std::uint8_t pick = in.next();
    if (depth < 2 && pick % 17 == 16) {
        int r = sd_bus_message_open_container(m, 'v', "v");
        if (r >= 0) r = append_variant(m, in, depth + 1);
        return r < 0 ? r : sd_bus_message_close_container(m);
    }
    if (pick % 17 == 15) {
        int r = sd_bus_message_open_container(m, 'v', "ad");
        if (r >= 0) r = sd_bus_message_append(m, "ad", 1, in.number());
        return r < 0 ? r : sd_bus_message_close_container(m);
    }
    char type = basic_types[pick % sizeof basic_types];
    if (type == 'h') type = 'i';
    const char contents[2] = {type, '\0'};
    int r = sd_bus_message_open_container(m, 'v', contents);
    if (r >= 0) r = append_basic(m, type, in);
    return r < 0 ? r : sd_bus_message_close_container(m);
}

int append_arguments(sd_bus_message* m, FuzzBytes& in) {
    const std::uint8_t shape = in.next();
    const std::size_t count = in.next() | (std::size_t{in.next()} << 8);  // up to 65535 elements
    const char element = shape % 4 == 0   ? 'v'
                         : shape % 4 == 1 ? 'd'
                         : shape % 4 == 2 ? 'x'
                                          : basic_types[in.next() % 12];
    const char contents[2] = {element, '\0'};
    int r = sd_bus_message_open_container(m, 'a', contents);
    // Past the bytes' end only in the long mode, which reaches the per-call limit.
    const bool long_run = (shape & 0x20) != 0;
    for (std::size_t i = 0; i < count && r >= 0 && (long_run || in.left > 0); ++i)
        r = element == 'v' ? append_variant(m, in, 0) : append_basic(m, element, in);
    if (r >= 0) r = sd_bus_message_close_container(m);
    // Sometimes a second argument after the array.
    if (r >= 0 && (shape & 0x10) != 0) r = sd_bus_message_append(m, "d", in.number());
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static pendolux::test::PositionsMessages messages;
    FuzzBytes in{data, size};
    sd_bus_message* message = messages.make([&in](sd_bus_message* m) { return append_arguments(m, in); });
    if (message == nullptr) return 0;
    std::vector<pendolux::platform::TimedInput> into;
    const auto result = pendolux::dbus::read_positions(message, into);
    if (result != pendolux::dbus::PositionsRead::ok && !into.empty()) __builtin_trap();
    if (into.size() > pendolux::dbus::max_triples_per_call) __builtin_trap();
    sd_bus_message_unref(message);
    return 0;
}
