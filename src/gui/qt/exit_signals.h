#pragma once
#include <functional>

namespace pendolux::gui {
// SIGTERM, SIGINT and SIGHUP run on_signal on the GUI thread (through a
// self-pipe), so ending the process that way loses no counts. SIGPIPE is
// ignored, so losing the display ends through the same saving exit path.
void route_exit_signals(std::function<void()> on_signal);

// Losing the display ends the process one way, whichever thread notices:
// save runs once, then the process ends with status 0. It covers the
// toolkit's exit() and Xlib's I/O errors; call once the toolkit is up.
void route_display_loss(std::function<void()> save);
}  // namespace pendolux::gui
