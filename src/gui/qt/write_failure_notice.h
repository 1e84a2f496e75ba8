#pragma once
// The notice that saving or logging fails, shown once per failure episode.
namespace pendolux::gui {
// From now on a failing save or log append (on any thread) shows a message
// box on the GUI thread that does not block counting or the next attempts.
void show_write_failures();
}  // namespace pendolux::gui
