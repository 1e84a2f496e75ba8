#pragma once
#include <QSystemTrayIcon>

namespace pendolux::gui {

// On a Wayland session: says once what is not counted, and keeps the tray's
// tool tip saying it while it lasts.
void show_input_notice(QSystemTrayIcon* tray);

// The tool tip as it is to read now: paused or not, and what is not counted.
void refresh_tray_tip(QSystemTrayIcon* tray);

}  // namespace pendolux::gui
