#pragma once
namespace pendolux::gui {
// The record in config.dat is the program's only settings file: Qt's own
// settings (the file dialog's history, QtProject.conf) are never written.
void keep_qt_settings_off_disk();
}  // namespace pendolux::gui
