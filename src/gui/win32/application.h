#pragma once
// Start-up, the timers and the one way out.
namespace pendolux::wingui {

// Runs start-up in its fixed order and then the main loop; never returns.
[[noreturn]] void run_pendolux();

// Saves the record, removes the tray icon and ends the process with exit
// code 0; the sampler and any dialog threads end with it.
[[noreturn]] void quit_program();

}  // namespace pendolux::wingui
