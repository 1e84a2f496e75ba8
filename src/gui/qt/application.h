#pragma once
// The Qt front end's part of start-up and of quitting.
class QApplication;

namespace pendolux::gui {

// Runs start-up in its fixed order and then the event loop; every way out
// ends the process through quit_program().
[[noreturn]] void run_pendolux(QApplication& app);

}  // namespace pendolux::gui
