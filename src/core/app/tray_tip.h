#pragma once
// The tray icon's tool tip: the program's name, that counting is paused, and
// on a Wayland session what is not counted (input_notice.h). Windows-1252.
#include <string>
#include <string_view>

namespace pendolux {

std::string tray_tool_tip(bool paused, std::string_view notice_tip);

}  // namespace pendolux
