#pragma once
// Tells the user when config.dat or log.dat starts failing to be written, in
// a box of its own thread, so the program goes on (and keeps trying) meanwhile.
namespace pendolux::wingui {
void show_write_failures();
}  // namespace pendolux::wingui
