// Which input sources the session's environment leads to.
#include <gtest/gtest.h>

#include "platform/session/input_sources.h"
#include "platform/session/session_kind.h"

namespace pendolux::session {
namespace {

// One environment with the plan it should give; desktop is compared only when wayland is expected.
struct PlanCase {
    const char* name;
    Environment environment;
    bool wayland;
    Desktop desktop;
};

// The cases show that an empty display name counts as unset, that a session type of "wayland" is
// enough by itself, that desktop names match in any case and as entries of a colon-separated list,
// that only whole entries match so "GNOMEISH" is not GNOME, and that the fourth field alone, with
// no desktop name, leads to wlroots.
const PlanCase plan_cases[] = {
    {"x11_session", {nullptr, "x11", "GNOME", nullptr}, false, Desktop::other},
    {"nothing_set", {nullptr, nullptr, nullptr, nullptr}, false, Desktop::other},
    {"empty_wayland_display", {"", "tty", nullptr, nullptr}, false, Desktop::other},
    {"gnome_wayland", {"wayland-0", "wayland", "GNOME", nullptr}, true, Desktop::gnome},
    {"ubuntu_gnome_list", {"wayland-0", "wayland", "ubuntu:GNOME", nullptr}, true, Desktop::gnome},
    {"kde_by_session_type_only", {nullptr, "wayland", "KDE", nullptr}, true, Desktop::kde},
    {"desktop_name_any_case", {"wayland-1", nullptr, "kde", nullptr}, true, Desktop::kde},
    {"sway_by_socket", {"wayland-1", "wayland", nullptr, "/run/user/1000/sway-ipc.sock"}, true, Desktop::wlroots},
    {"hyprland", {"wayland-1", "wayland", "Hyprland", nullptr}, true, Desktop::wlroots},
    {"unknown_compositor", {"wayland-1", "wayland", "Weston", nullptr}, true, Desktop::other},
    {"gnome_prefix_is_not_gnome", {"wayland-1", "wayland", "GNOMEISH:X-Foo", nullptr}, true, Desktop::other},
};

TEST(InputPlan, FollowsTheSessionsEnvironment) {
    for (const PlanCase& c : plan_cases) {
        // Failures inside the loop carry the case's name.
        SCOPED_TRACE(c.name);
        const InputPlan plan = plan_input(c.environment);
        EXPECT_EQ(plan.wayland, c.wayland);
        // plan_input and is_wayland_session must agree on the same two variables.
        EXPECT_EQ(plan.wayland, is_wayland_session(c.environment.wayland_display, c.environment.session_type));
        // Never both: XWayland's share of the input would be a part counted as the whole.
        EXPECT_EQ(plan.x11_input, !c.wayland);
        // Compositor positions are expected exactly when the session is Wayland.
        EXPECT_EQ(plan.compositor_positions, c.wayland);
        // Outside Wayland the desktop is not checked.
        if (c.wayland) {
            EXPECT_EQ(plan.desktop, c.desktop);
        }
    }
}

}  // namespace
}  // namespace pendolux::session
