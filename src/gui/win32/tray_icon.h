#pragma once
// The notification-area icon: id 0, owned by the meter window, tool-tip
// "Pendolux" (saying so while counting is paused); mouse actions on it arrive
// as tray_callback_message.
#include <windows.h>

namespace pendolux::wingui {

inline constexpr UINT tray_callback_message = WM_APP + 1;

// The tray icon picture from the program's resources (assets/tray_icon.ico).
void load_tray_icon_picture();
void add_tray_icon(HWND owner);
void remove_tray_icon();
// The tool tip as it is to read now (paused or not).
void update_tray_tip();
// The shell's "TaskbarCreated": after an Explorer restart the icon is added again.
bool is_taskbar_created_message(UINT message);

}  // namespace pendolux::wingui
