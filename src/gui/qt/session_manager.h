#pragma once

class QApplication;

namespace pendolux::gui {
// The desktop's session manager: each of its saves (a kept session, or a
// logout about to happen, which the user may still cancel) saves the record
// and lets the program go on; its Die ends the program through the one way
// out. Call before start-up, so a logout during the first-start message is
// followed too.
void follow_session_manager(QApplication& app);
}  // namespace pendolux::gui
