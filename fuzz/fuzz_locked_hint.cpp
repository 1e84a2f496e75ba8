// PropertiesChanged signals of any shape another program on the bus can send
// in logind's place: the bytes choose the interface, the entries (name and
// the variant's type and value) and the invalidated names; the reader must
// say something only of a well-formed boolean LockedHint or its invalidation.
#include <cstddef>
#include <cstdint>

#include "fuzz_bytes.h"
#include "platform/dbus/locked_hint_reader.h"
#include "platform/positions_message.h"

namespace {

// The bytes pick among these by pick % 4: the exact name, another property, an empty name, and
// LockedHint one character short.
constexpr const char* names[] = {"LockedHint", "Active", "", "LockedHin"};
// Only 'b' matches a well-formed LockedHint. The other types test values of the wrong type.
constexpr char types[] = {'b', 'y', 'u', 's', 'd', 'x', 'o'};

int append_value(sd_bus_message* m, char type, std::uint8_t value) {
    const std::uint64_t whole = value;
    const double number = value;
    const int truth = value & 1;
    switch (type) {
    case 'b': return sd_bus_message_append_basic(m, 'b', &truth);
    case 's': return sd_bus_message_append_basic(m, 's', value % 2 ? "true" : "");
    case 'o': return sd_bus_message_append_basic(m, 'o', "/");
    case 'd': return sd_bus_message_append_basic(m, 'd', &number);
    // 'y', 'u' and 'x' go through here, each given a 64-bit whole.
    default: return sd_bus_message_append_basic(m, type, &whole);
    }
}

int append_signal(sd_bus_message* m, FuzzBytes& in) {
    // Bits of shape choose the signal: %5 picks the User interface, 0x10 stops after the
    // interface, 0x20 makes an {ss} dictionary, and 0x40 leaves out the invalidated array.
    const std::uint8_t shape = in.next();
    int r = sd_bus_message_append(m, "s",
                                  shape % 5 == 0 ? "org.freedesktop.login1.User" : "org.freedesktop.login1.Session");
    if (r < 0 || (shape & 0x10) != 0) return r;  // the interface alone
    const bool dictionary_of_variants = (shape & 0x20) == 0;
    r = sd_bus_message_open_container(m, 'a', dictionary_of_variants ? "{sv}" : "{ss}");
    // 0 to 7 entries. The loop stops at the first failing append, and r carries that error out.
    for (std::uint8_t entries = in.next() % 8; r >= 0 && entries > 0; --entries) {
        // The low two bits choose the name and (pick >> 2) % 7 chooses the type. For example, pick
        // 4 gives LockedHint with a 'y' variant.
        const std::uint8_t pick = in.next();
        r = sd_bus_message_open_container(m, 'e', dictionary_of_variants ? "sv" : "ss");
        if (r >= 0) r = sd_bus_message_append(m, "s", names[pick % 4]);
        if (r >= 0 && dictionary_of_variants) {
            const char contents[2] = {types[(pick >> 2) % sizeof types], '\0'};
            r = sd_bus_message_open_container(m, 'v', contents);
            if (r >= 0) r = append_value(m, contents[0], in.next());
            if (r >= 0) r = sd_bus_message_close_container(m);
        } else if (r >= 0) {
            // In the {ss} shape the value is a plain string, not a variant.
            r = sd_bus_message_append(m, "s", "true");
        }
        if (r >= 0) r = sd_bus_message_close_container(m);
    }
    if (r >= 0) r = sd_bus_message_close_container(m);
    if (r < 0 || (shape & 0x40) != 0) return r;  // no invalidated names
    r = sd_bus_message_open_container(m, 'a', "s");
    // 0 to 3 invalidated names, each drawn from the same list.
    for (std::uint8_t count = in.next() % 4; r >= 0 && count > 0; --count)
        r = sd_bus_message_append(m, "s", names[in.next() % 4]);
    return r < 0 ? r : sd_bus_message_close_container(m);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A single message builder kept across runs. A null message means the bytes built nothing
    // usable, and that input is skipped.
    static pendolux::test::PositionsMessages messages;
    FuzzBytes in{data, size};
    sd_bus_message* message = messages.make([&in](sd_bus_message* m) { return append_signal(m, in); });
    if (message == nullptr) return 0;
    // The answer is discarded here, so this line only runs the reader on the message.
    static_cast<void>(pendolux::dbus::read_locked_hint_change(message));
    sd_bus_message_unref(message);
    return 0;
}
