#pragma once
// The Win32 front end's part of start-up and of quitting.
namespace pendolux::wingui {

// Runs start-up in its fixed order and then the main loop; never returns.
[[noreturn]] void run_pendolux();

}  // namespace pendolux::wingui
