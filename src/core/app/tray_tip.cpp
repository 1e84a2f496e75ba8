/*
 * Builds the tray tool tip: the plain or paused name, then any notice on a second line.
 */
#include "core/app/tray_tip.h"

#include "core/app/shell_texts.h"

namespace pendolux {

std::string tray_tool_tip(bool paused, std::string_view notice_tip) {
    std::string tip(paused ? shell_text::tool_tip_paused : shell_text::tool_tip);
    if (!notice_tip.empty()) (tip += '\n') += notice_tip;
    return tip;
}

}  // namespace pendolux
