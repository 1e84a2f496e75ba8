// The per-user data folder on Windows, from the shell. No window is needed.
#include <shlobj.h>
#include <windows.h>

#include <string>

#include "platform/files.h"

namespace pendolux::platform {

std::string user_data_folder() {
    // From the shell, not the environment: the program reads no variables.
    char local[MAX_PATH] = {};
    if (::SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, local) != S_OK || local[0] == 0)
        return {};
    return std::string(local) + "\\Pendolux\\";
}

}  // namespace pendolux::platform
