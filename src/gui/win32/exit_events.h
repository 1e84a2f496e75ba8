#pragma once
// Ends the program as "Beenden" does (saved, exit code 0) when its console
// is closed or interrupted, or the user logs off or shuts down. The end of
// the session also reaches the meter window as WM_ENDSESSION.
namespace pendolux::wingui {
void route_exit_events();
}  // namespace pendolux::wingui
