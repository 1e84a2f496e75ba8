#pragma once
// Switches on the compositor's side of the pointer positions for this user:
// the GNOME Shell extension or the KWin script the package installs.
#include <systemd/sd-bus.h>

namespace pendolux::dbus {

inline constexpr const char* gnome_extension_uuid = "pendolux-pointer@pendolux.github.io";
inline constexpr const char* kwin_script_id = "pendolux-pointer";

enum class HelperState {
    running,           // was already on, or is on now
    started_now,       // switched on by this call and running
    after_next_login,  // switched on, but the shell loads it only at the next login
    not_installed,     // the compositor does not know it (KWin: no script file found)
    switched_off,      // installed but off, and not to be switched on again
    failed,            // the compositor refused or did not answer
};

// Through org.gnome.Shell.Extensions (GetExtensionInfo, EnableExtension).
// Switches it on only with may_switch_on: once for the user, so that one
// switched off in GNOME stays off.
HelperState start_gnome_extension(sd_bus* bus, bool may_switch_on);
// Through org.kde.kwin.Scripting (isScriptLoaded, loadScript, start), with
// the script found under the XDG data folders. Likewise switched on only with
// may_switch_on, then also in kwinrc, so KWin loads it at later logins and a
// switch-off in KDE's settings stays so.
HelperState start_kwin_script(sd_bus* bus, bool may_switch_on);

}  // namespace pendolux::dbus
