#include "platform/dbus/compositor_helpers.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace pendolux::dbus {
namespace {

constexpr std::uint64_t call_timeout_us = 2'000'000;

// One method call with the reply kept for reading; null on any failure.
struct Reply {
    sd_bus_message* message = nullptr;
    ~Reply() { sd_bus_message_unref(message); }
};

bool call(sd_bus* bus, const char* destination, const char* path, const char* interface, const char* member,
          Reply& reply, const char* types, const char* a = nullptr, const char* b = nullptr) {
    sd_bus_message* request = nullptr;
    if (sd_bus_message_new_method_call(bus, &request, destination, path, interface, member) < 0) return false;
    int appended = 0;
    if (types[0] == 's') appended = sd_bus_message_append_basic(request, 's', a);
    if (appended >= 0 && types[0] == 's' && types[1] == 's') appended = sd_bus_message_append_basic(request, 's', b);
    sd_bus_error error = SD_BUS_ERROR_NULL;
    const int result = appended < 0 ? appended : sd_bus_call(bus, request, call_timeout_us, &error, &reply.message);
    sd_bus_error_free(&error);
    sd_bus_message_unref(request);
    return result >= 0;
}

// GNOME Shell's ExtensionState: 1 is enabled and running.
constexpr double gnome_state_enabled = 1;

// The "state" entry of GetExtensionInfo's a{sv}; 0 when the shell does not know the extension.
double gnome_extension_state(sd_bus* bus) {
    Reply reply;
    if (!call(bus, "org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell.Extensions", "GetExtensionInfo", reply, "s",
              gnome_extension_uuid))
        return -1;
    double state = 0;
    if (sd_bus_message_enter_container(reply.message, 'a', "{sv}") <= 0) return -1;
    while (sd_bus_message_enter_container(reply.message, 'e', "sv") > 0) {
        const char* key = nullptr;
        if (sd_bus_message_read_basic(reply.message, 's', &key) <= 0) return -1;
        if (key != nullptr && std::strcmp(key, "state") == 0) {
            if (sd_bus_message_read(reply.message, "v", "d", &state) <= 0) return -1;
        } else if (sd_bus_message_skip(reply.message, "v") < 0) {
            return -1;
        }
        if (sd_bus_message_exit_container(reply.message) < 0) return -1;
    }
    return state;
}

std::string kwin_script_file() {
    const std::string relative = std::string("/kwin/scripts/") + kwin_script_id + "/contents/code/main.js";
    std::string folders;
    if (const char* data_home = std::getenv("XDG_DATA_HOME"); data_home != nullptr && data_home[0] == '/')
        folders = data_home;
    else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        folders = std::string(home) + "/.local/share";
    const char* data_dirs = std::getenv("XDG_DATA_DIRS");
    folders += ':';
    folders += data_dirs != nullptr && data_dirs[0] != '\0' ? data_dirs : "/usr/local/share:/usr/share";
    std::string_view rest = folders;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        if (folder.empty() || folder.front() != '/') continue;
        const std::string file = std::string(folder) + relative;
        if (::access(file.c_str(), R_OK) == 0) return file;
    }
    return {};
}

extern "C" char** environ;

// Marks the script on in kwinrc, so KWin loads it at every login and its own
// settings can switch it off again. kwriteconfig6 on Plasma 6, 5 on Plasma 5;
// without either the script runs for this session only.
void keep_kwin_script_on() {
    const std::string key = std::string(kwin_script_id) + "Enabled";
    for (const char* tool : {"kwriteconfig6", "kwriteconfig5"}) {
        char* argv[] = {const_cast<char*>(tool),        const_cast<char*>("--file"),  const_cast<char*>("kwinrc"),
                        const_cast<char*>("--group"),   const_cast<char*>("Plugins"), const_cast<char*>("--key"),
                        const_cast<char*>(key.c_str()), const_cast<char*>("true"),    nullptr};
        pid_t child = -1;
        if (posix_spawnp(&child, tool, nullptr, nullptr, argv, environ) != 0) continue;
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    }
}

}  // namespace

HelperState start_gnome_extension(sd_bus* bus, bool may_switch_on) {
    if (bus == nullptr) return HelperState::failed;
    const double before = gnome_extension_state(bus);
    if (before < 0) return HelperState::failed;
    if (before == gnome_state_enabled) return HelperState::running;
    if (!may_switch_on) return before == 0 ? HelperState::not_installed : HelperState::switched_off;
    Reply reply;
    // Also for an extension the shell does not know yet: it is then loaded at the next login.
    if (!call(bus, "org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell.Extensions", "EnableExtension", reply, "s",
              gnome_extension_uuid))
        return HelperState::failed;
    const double after = gnome_extension_state(bus);
    if (after == gnome_state_enabled) return HelperState::started_now;
    return HelperState::after_next_login;
}

HelperState start_kwin_script(sd_bus* bus, bool may_switch_on) {
    if (bus == nullptr) return HelperState::failed;
    Reply loaded;
    if (!call(bus, "org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "isScriptLoaded", loaded, "s",
              kwin_script_id))
        return HelperState::failed;
    int is_loaded = 0;
    if (sd_bus_message_read_basic(loaded.message, 'b', &is_loaded) <= 0) return HelperState::failed;
    if (is_loaded != 0) return HelperState::running;
    const std::string file = kwin_script_file();
    if (file.empty()) return HelperState::not_installed;
    if (!may_switch_on) return HelperState::switched_off;
    keep_kwin_script_on();
    Reply id;
    if (!call(bus, "org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "loadScript", id, "ss", file.c_str(),
              kwin_script_id))
        return HelperState::failed;
    std::int32_t script = -1;
    if (sd_bus_message_read_basic(id.message, 'i', &script) <= 0 || script < 0) return HelperState::failed;
    Reply started;
    if (!call(bus, "org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "start", started, ""))
        return HelperState::failed;
    return HelperState::started_now;
}

}  // namespace pendolux::dbus
