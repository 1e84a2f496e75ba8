#pragma once
// The two code sets that decide what a press adds to.
#include "platform/key_codes.h"

namespace pendolux {

// Codes that count as mouse clicks: the left, right, middle and two extra buttons.
constexpr bool is_click_code(int code) {
    return code == vk::lbutton || code == vk::rbutton || code == vk::mbutton || code == vk::xbutton1 ||
           code == vk::xbutton2;
}

// Codes that never count as keystrokes. With the generic modifier codes reported
// alongside each side's own code, these leave exactly one keystroke per modifier
// press, except left Ctrl, which adds none.
constexpr bool is_uncounted_code(int code) {
    return code == vk::control || code == vk::lshift || code == vk::rshift || code == vk::lcontrol ||
           code == vk::lmenu || code == vk::rmenu;
}

}  // namespace pendolux
