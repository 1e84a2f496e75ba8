#include <QApplication>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/app/command_line.h"
#include "core/app/console_texts.h"
#include "core/app/data_folder.h"
#include "core/config/program_state.h"
#include "gui/qt/application.h"
#include "platform/platform.h"
#include "platform/second_start.h"
#include "platform/session/session_kind.h"

namespace {

int write_out(std::FILE* stream, std::string_view text, int code) {
    std::fwrite(text.data(), 1, text.size(), stream);
    return std::fflush(stream) == 0 ? code : 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pendolux;
    // Answered before anything else: no display, folder or file is needed.
    switch (command_line_asks(argc, argv)) {
    case CommandLineAsks::help: return write_out(stdout, console_text::usage, 0);
    case CommandLineAsks::version: return write_out(stdout, version_text(PENDOLUX_VERSION), 0);
    case CommandLineAsks::start: break;
    }
    // Without its own folder the program would take the working directory's
    // files for its own.
    const std::string own_folder = platform::executable_folder();
    if (own_folder.empty()) return write_out(stderr, console_text::no_program_folder, 1);
    // Before the toolkit, which aborts without a display.
    if (!platform::initialise()) return write_out(stderr, console_text::no_display, 1);
    // A second start (autostart plus a manual one) would log every minute
    // twice and undo the other's resets: it ends quietly, touching nothing.
    // The running program shows its tile instead.
    if (std::string running_in; settle_data_folder(own_folder, &running_in) == DataFolderStart::already_running) {
        platform::knock_on_running_program(running_in);
        return 0;
    }

    // The tile is 100 x 100: a shared-memory blit saves nothing at that size,
    // and its completion event wakes two of our threads after every redraw.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    // The tile places itself, stays on top and off the taskbar through X11
    // calls: on a Wayland session it runs on XWayland unless the user chose.
    if (session::is_wayland_session(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE")) &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Arguments other than these are ignored; Qt gets only the program name.
    int qt_argc = argc > 0 ? 1 : 0;
    QApplication app(qt_argc, argv);
    // Lets the desktop match the tile and the tray icon to the installed menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(PENDOLUX_APP_ID));
    gui::run_pendolux(app);
}
