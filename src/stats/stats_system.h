#pragma once
// What pendolux-stats needs from the operating system, kept to one small file
// per system (stats_system_posix.cpp, stats_system_win32.cpp).
#include <string>
#include <vector>

namespace pendolux::stats {

// Where the gadget keeps log.dat, in the order looked at: the folder of this
// program (the gadget's binary lies beside it), then the per-user data folder
// the gadget falls back to when its own folder cannot be written.
std::vector<std::string> log_file_candidates();

// Where `report --open` without --out writes the page; creates the folder.
// Empty when there is no such place.
std::string default_report_file();

// Opens the file in the desktop's browser without waiting for it.
bool open_in_browser(const std::string& file);

}  // namespace pendolux::stats
