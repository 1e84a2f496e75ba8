// What logind's PropertiesChanged says of LockedHint, including what another
// program on the bus may send in its place.
#include "platform/dbus/locked_hint_reader.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/positions_message.h"

namespace pendolux::dbus {
namespace {

// The interface whose properties carry the hint; other cases send another interface, which must be
// ignored.
constexpr const char* session = "org.freedesktop.login1.Session";

// append writes the arguments in the shape "sa{sv}as": the interface, the changed properties, and
// the names only said to have changed; expected is the reader's answer.
struct Case {
    const char* name;
    std::function<int(sd_bus_message*)> append;
    LockedHintChange expected;
};

TEST(LockedHintReader, ReadsTheHintAndSaysNothingOfAnythingElse) {
    const Case cases[] = {
        {"locked",
         [](sd_bus_message* m) { return sd_bus_message_append(m, "sa{sv}as", session, 1, "LockedHint", "b", 1, 0); },
         LockedHintChange::locked},
        {"unlocked, after another property",
         [](sd_bus_message* m) {
             // Two entries with IdleHint first, so the reader has to look past other properties to
             // find LockedHint.
             return sd_bus_message_append(m, "sa{sv}as", session, 2, "IdleHint", "b", 1, "LockedHint", "b", 0, 0);
         },
         LockedHintChange::unlocked},
        {"only said to have changed",
         [](sd_bus_message* m) { return sd_bus_message_append(m, "sa{sv}as", session, 0, 2, "Active", "LockedHint"); },
         LockedHintChange::read_again},
        {"other properties",
         [](sd_bus_message* m) {
             // A changed Active and an invalidated State: neither names the hint, so there is no
             // change.
             return sd_bus_message_append(m, "sa{sv}as", session, 1, "Active", "b", 1, 1, "State");
         },
         LockedHintChange::none},
        {"another interface",
         [](sd_bus_message* m) {
             // LockedHint on another interface is not the session's hint.
             return sd_bus_message_append(m, "sa{sv}as", "org.freedesktop.login1.User", 1, "LockedHint", "b", 1, 0);
         },
         LockedHintChange::none},
        {"the hint as a string",
         [](sd_bus_message* m) {
             // Only a boolean variant is read; a string or a number under the same name gives
             // none.
             return sd_bus_message_append(m, "sa{sv}as", session, 1, "LockedHint", "s", "yes", 0);
         },
         LockedHintChange::none},
        {"the hint as a number",
         [](sd_bus_message* m) { return sd_bus_message_append(m, "sa{sv}as", session, 1, "LockedHint", "u", 1u, 0); },
         LockedHintChange::none},
        {"the interface alone", [](sd_bus_message* m) { return sd_bus_message_append(m, "s", session); },
         LockedHintChange::none},
        {"nothing", [](sd_bus_message*) { return 0; }, LockedHintChange::none},
        {"a dictionary of another shape",
         [](sd_bus_message* m) { return sd_bus_message_append(m, "sa{ss}", session, 1, "LockedHint", "true"); },
         LockedHintChange::none},
        {"no list of invalidated names",
         [](sd_bus_message* m) { return sd_bus_message_append(m, "sa{sv}", session, 1, "Active", "b", 1); },
         LockedHintChange::none},
    };
    // Makes messages on a bus over a socket pair, with no daemon.
    test::PositionsMessages messages;
    for (const Case& c : cases) {
        sd_bus_message* message = messages.make(c.append);
        // make gives null when the arguments could not be written and sealed.
        ASSERT_NE(message, nullptr) << c.name;
        EXPECT_EQ(read_locked_hint_change(message), c.expected) << c.name;
        // Each message belongs to the loop and is released before the next one is made.
        sd_bus_message_unref(message);
    }
}

}  // namespace
}  // namespace pendolux::dbus
