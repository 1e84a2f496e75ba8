#pragma once
// The running program hears a second start of itself and shows its tile.
namespace pendolux::gui {

class MainLoopDriver;
class MeterWindow;

// Opens the channel for this program's folder and watches it on the event loop.
void listen_for_second_starts(MainLoopDriver* driver, MeterWindow* meter);

}  // namespace pendolux::gui
