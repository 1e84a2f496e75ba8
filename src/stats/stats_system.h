#pragma once
// What pendolux-stats needs from the operating system, kept to one small file
// per system (stats_system_posix.cpp, stats_system_win32.cpp).
#include <string>

namespace pendolux::stats {

// The folder of this program, with a trailing separator (the gadget's binary
// lies beside it); empty when the system cannot tell.
std::string executable_folder();

// Where `report --open` without --out writes the page; creates the folder.
// Empty when there is no such place.
std::string default_report_file();

// Opens the file in the desktop's browser without waiting for it.
bool open_in_browser(const std::string& file);

}  // namespace pendolux::stats
