#include "platform/win32/win32_autostart.h"

#include "platform/platform.h"

namespace pendolux::platform {
namespace win32 {
namespace {

HKEY open_run_key(RunKey key) {
    HKEY opened = nullptr;
    if (::RegCreateKeyExA(key.root, key.path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &opened,
                          nullptr) != ERROR_SUCCESS)
        return nullptr;
    return opened;
}

bool set_value(RunKey key, const std::string& program_file) {
    const HKEY opened = open_run_key(key);
    if (opened == nullptr) return false;
    const LSTATUS status =
        ::RegSetValueExA(opened, autostart_value_name, 0, REG_SZ, reinterpret_cast<const BYTE*>(program_file.c_str()),
                         static_cast<DWORD>(program_file.size() + 1));
    ::RegCloseKey(opened);
    return status == ERROR_SUCCESS;
}

void remove_value(RunKey key) {
    const HKEY opened = open_run_key(key);
    if (opened == nullptr) return;
    ::RegDeleteValueA(opened, autostart_value_name);  // absent does no harm
    ::RegCloseKey(opened);
}

}  // namespace

void set_autostart_in(bool enabled, const std::string& program_file, RunKey machine, RunKey user) {
    if (!enabled) {
        remove_value(machine);
        remove_value(user);
        return;
    }
    // Without administrative rights the machine's key cannot be written; the
    // user's own key then starts the program for this user at least.
    if (set_value(machine, program_file)) {
        remove_value(user);
    } else {
        set_value(user, program_file);
    }
}

}  // namespace win32

void set_autostart(bool enabled, const std::string& program_file) {
    win32::set_autostart_in(enabled, program_file, {HKEY_LOCAL_MACHINE, win32::run_key_path},
                            {HKEY_CURRENT_USER, win32::run_key_path});
}

}  // namespace pendolux::platform
