#include <cstdlib>
#include <string_view>

#include "platform/session/input_sources.h"
#include "platform/session/session_kind.h"

namespace pendolux::session {
namespace {

bool lists(std::string_view desktops, std::string_view name) {
    while (!desktops.empty()) {
        const std::size_t colon = desktops.find(':');
        const std::string_view entry = desktops.substr(0, colon);
        if (entry.size() == name.size()) {
            bool same = true;
            for (std::size_t i = 0; i < name.size() && same; ++i) same = (entry[i] | 0x20) == (name[i] | 0x20);
            if (same) return true;
        }
        desktops = colon == std::string_view::npos ? std::string_view{} : desktops.substr(colon + 1);
    }
    return false;
}

Desktop desktop_of(const Environment& e) {
    const std::string_view desktops = e.current_desktop != nullptr ? e.current_desktop : "";
    if (lists(desktops, "GNOME")) return Desktop::gnome;
    if (lists(desktops, "KDE")) return Desktop::kde;
    if ((e.swaysock != nullptr && e.swaysock[0] != '\0') || lists(desktops, "sway") || lists(desktops, "wlroots") ||
        lists(desktops, "Hyprland") || lists(desktops, "river") || lists(desktops, "Wayfire") ||
        lists(desktops, "labwc"))
        return Desktop::wlroots;
    return Desktop::other;
}

}  // namespace

Environment environment() {
    return {std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE"), std::getenv("XDG_CURRENT_DESKTOP"),
            std::getenv("SWAYSOCK")};
}

InputPlan plan_input(const Environment& e) {
    InputPlan plan;
    plan.wayland = is_wayland_session(e.wayland_display, e.session_type);
    if (!plan.wayland) {
        plan.x11_input = true;
        return plan;
    }
    plan.desktop = desktop_of(e);
    // Served whatever the desktop: a compositor we do not know may still call it.
    plan.compositor_positions = true;
    return plan;
}

}  // namespace pendolux::session
