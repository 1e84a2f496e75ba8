#include <windows.h>

#include <string>

#include "core/app/data_folder.h"
#include "core/config/program_state.h"
#include "gui/win32/application.h"
#include "platform/platform.h"
#include "platform/second_start.h"

// The program takes no arguments.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace pendolux;
    // Without its own folder the program would take the working directory's
    // files for its own.
    const std::string own_folder = platform::executable_folder();
    if (own_folder.empty()) return 1;
    platform::initialise();
    // A second start (autostart plus a manual one) would log every minute
    // twice and undo the other's resets: it ends quietly, touching nothing.
    // The running program shows its tile instead.
    if (std::string running_in; settle_data_folder(own_folder, &running_in) == DataFolderStart::already_running) {
        platform::knock_on_running_program(running_in);
        return 0;
    }
    wingui::run_pendolux();
}
