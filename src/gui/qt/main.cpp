#include <QApplication>
#include <QtGlobal>
#include <cstdio>
#include <string>

#include "core/app/command_line.h"
#include "core/app/data_folder.h"
#include "gui/qt/application.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    using namespace pendolux;
    // Answered before anything else: no display, folder or file is needed.
    if (asks_for_version(argc, argv)) {
        std::fputs(version_text(PENDOLUX_VERSION).c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // Without its own folder the program would take the working directory's
    // files for its own.
    const std::string own_folder = platform::executable_folder();
    if (own_folder.empty()) {
        std::fprintf(stderr,
                     "pendolux: cannot tell the folder of the program file (is its path longer than the system "
                     "handles?); nothing was started\n");
        return 1;
    }
    // Before the toolkit, which aborts without a display.
    if (!platform::initialise()) {
        std::fprintf(stderr, "pendolux: no X display to run on (is DISPLAY set?); nothing was started\n");
        return 1;
    }
    // A second start (autostart plus a manual one) would log every minute
    // twice and undo the other's resets: it ends quietly, touching nothing.
    if (settle_data_folder(own_folder) == DataFolderStart::already_running) return 0;

    // The tile is 100 x 100: a shared-memory blit saves nothing at that size,
    // and its completion event wakes two of our threads after every redraw.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    // Arguments other than --version are ignored; Qt gets only the program name.
    int qt_argc = argc > 0 ? 1 : 0;
    QApplication app(qt_argc, argv);
    return gui::run_pendolux(app);
}
