#pragma once
// Autostart on Windows: the value "Pendolux" under a Run key. Kept apart from
// set_autostart() so that tests can point it at keys of their own.
#include <windows.h>

#include <string>

namespace pendolux::platform::win32 {

inline constexpr const char* run_key_path = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* autostart_value_name = "Pendolux";

struct RunKey {
    HKEY root;
    const char* path;
};

// Registers the program (its full file name, unquoted, REG_SZ with its
// terminating zero) under the machine's key, or under the user's own when the
// machine's cannot be written; a value left in the user's key beside a
// machine-wide one is removed. Unregistering removes the value from both.
// Failures are silent.
void set_autostart_in(bool enabled, const std::string& program_file, RunKey machine, RunKey user);

}  // namespace pendolux::platform::win32
