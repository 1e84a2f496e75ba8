#pragma once
// The running program hears a second start of itself and shows its tile.
namespace pendolux::wingui {

// Opens the channel for this program's folder on the main thread's message loop.
void listen_for_second_starts();

}  // namespace pendolux::wingui
