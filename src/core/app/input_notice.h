#pragma once
// The notice on a Wayland session: which of distance, keystrokes and clicks
// the gadget does not count, and what would count them. Shown once per
// situation: the last one shown is remembered in notice.dat beside config.dat.
#include <string>

#include "platform/platform.h"

namespace pendolux {

struct InputNotice {
    std::string text;  // Windows-1252; empty when everything is counted and nothing was switched on
    std::string tip;   // for the tray's tool tip while it lasts; empty when nothing is missing
    std::string gaps;  // what is missing and why: the part remembered
};
InputNotice input_notice(const platform::InputCoverage& coverage);

// Whether the notice is to be shown now (its gaps differ from the ones last
// shown from this folder); remembers them when it is. Never for an empty text.
bool input_notice_due(const InputNotice& notice);

}  // namespace pendolux
