// Autostart on Linux: an XDG autostart entry for the desktop session.
#include <string>

#include "platform/platform.h"
#include "platform/posix/home_folder.h"
#include "platform/x11/autostart_entry.h"

namespace pendolux::platform {

void set_autostart(bool enabled, const std::string& program_file) {
    x11::set_autostart_in(enabled, program_file, x11::system_autostart_folder, posix::home_folder());
}

}  // namespace pendolux::platform
