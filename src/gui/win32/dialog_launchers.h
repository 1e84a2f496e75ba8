#pragma once
// What the popup menu and start-up open. Each dialog runs on a thread of its
// own with its own message loop; nothing waits for it.
namespace pendolux::wingui {

void open_settings_dialog();  // "Einstellungen"; also after the first-start message
void open_skin_chooser();     // "Skin laden"
void open_skin_creator();     // "Skin erstellen"
void confirm_reset();         // "Zurücksetzen": Yes/No on the main thread, Yes resets
void open_info_box();         // "Info": at most one box at a time

}  // namespace pendolux::wingui
