#include "inputd/evdev_virtual_keys.h"

#include <linux/input-event-codes.h>

#include "platform/key_codes.h"

namespace pendolux::inputd {
namespace {

constexpr std::array<std::uint8_t, evdev_code_count> build_single_codes() {
    std::array<std::uint8_t, evdev_code_count> map{};
    const char* digits = "1234567890";
    for (int i = 0; i < 10; ++i) map[KEY_1 + i] = static_cast<std::uint8_t>(digits[i]);
    const char* top = "QWERTYUIOP";
    for (int i = 0; i < 10; ++i) map[KEY_Q + i] = static_cast<std::uint8_t>(top[i]);
    const char* home = "ASDFGHJKL";
    for (int i = 0; i < 9; ++i) map[KEY_A + i] = static_cast<std::uint8_t>(home[i]);
    const char* bottom = "ZXCVBNM";
    for (int i = 0; i < 7; ++i) map[KEY_Z + i] = static_cast<std::uint8_t>(bottom[i]);
    for (int i = 0; i < 10; ++i) map[KEY_F1 + i] = static_cast<std::uint8_t>(vk::f1 + i);
    map[KEY_F11] = vk::f1 + 10;
    map[KEY_F12] = vk::f1 + 11;
    for (int i = 0; i < 12; ++i) map[KEY_F13 + i] = static_cast<std::uint8_t>(vk::f1 + 12 + i);
    // The keypad as with Num Lock on: its state is the keymap's business.
    const int keypad_digits[] = {KEY_KP0, KEY_KP1, KEY_KP2, KEY_KP3, KEY_KP4,
                                 KEY_KP5, KEY_KP6, KEY_KP7, KEY_KP8, KEY_KP9};
    for (int i = 0; i < 10; ++i) map[keypad_digits[i]] = static_cast<std::uint8_t>(vk::numpad0 + i);
    const struct {
        int evdev;
        std::uint8_t vk;
    } named[] = {
        {KEY_ESC, vk::escape},
        {KEY_MINUS, vk::oem_minus},
        {KEY_EQUAL, vk::oem_plus},
        {KEY_BACKSPACE, vk::back},
        {KEY_TAB, vk::tab},
        {KEY_LEFTBRACE, vk::oem_4},
        {KEY_RIGHTBRACE, vk::oem_6},
        {KEY_ENTER, vk::return_key},
        {KEY_SEMICOLON, vk::oem_1},
        {KEY_APOSTROPHE, vk::oem_7},
        {KEY_GRAVE, vk::oem_3},
        {KEY_BACKSLASH, vk::oem_5},
        {KEY_COMMA, vk::oem_comma},
        {KEY_DOT, vk::oem_period},
        {KEY_SLASH, vk::oem_2},
        {KEY_KPASTERISK, vk::multiply},
        {KEY_SPACE, vk::space},
        {KEY_CAPSLOCK, vk::capital},
        {KEY_NUMLOCK, vk::numlock},
        {KEY_SCROLLLOCK, vk::scroll},
        {KEY_KPMINUS, vk::subtract},
        {KEY_KPPLUS, vk::add},
        {KEY_KPDOT, vk::decimal},
        {KEY_102ND, vk::oem_102},
        {KEY_KPENTER, vk::return_key},
        {KEY_KPSLASH, vk::divide},
        {KEY_SYSRQ, vk::snapshot},
        {KEY_HOME, vk::home},
        {KEY_UP, vk::up},
        {KEY_PAGEUP, vk::prior},
        {KEY_LEFT, vk::left},
        {KEY_RIGHT, vk::right},
        {KEY_END, vk::end},
        {KEY_DOWN, vk::down},
        {KEY_PAGEDOWN, vk::next},
        {KEY_INSERT, vk::insert},
        {KEY_DELETE, vk::delete_key},
        {KEY_MUTE, vk::volume_mute},
        {KEY_VOLUMEDOWN, vk::volume_down},
        {KEY_VOLUMEUP, vk::volume_up},
        {KEY_PAUSE, vk::pause},
        {KEY_LEFTMETA, vk::lwin},
        {KEY_RIGHTMETA, vk::rwin},
        {KEY_COMPOSE, vk::apps},
        {KEY_SLEEP, vk::sleep},
        {KEY_BACK, vk::browser_back},
        {KEY_FORWARD, vk::browser_forward},
        {KEY_REFRESH, vk::browser_refresh},
        {KEY_STOP, vk::browser_stop},
        {KEY_SEARCH, vk::browser_search},
        {KEY_BOOKMARKS, vk::browser_favorites},
        {KEY_HOMEPAGE, vk::browser_home},
        {KEY_NEXTSONG, vk::media_next_track},
        {KEY_PREVIOUSSONG, vk::media_prev_track},
        {KEY_STOPCD, vk::media_stop},
        {KEY_PLAYPAUSE, vk::media_play_pause},
        {KEY_MAIL, vk::launch_mail},
        {KEY_MEDIA, vk::launch_media_select},
        {KEY_COMPUTER, vk::launch_app1},
        {KEY_CALC, vk::launch_app2},
        {BTN_LEFT, vk::lbutton},
        {BTN_RIGHT, vk::rbutton},
        {BTN_MIDDLE, vk::mbutton},
        {BTN_SIDE, vk::xbutton1},
        {BTN_EXTRA, vk::xbutton2},
    };
    for (const auto& entry : named) map[entry.evdev] = entry.vk;
    return map;
}

constexpr std::array<std::uint8_t, evdev_code_count> single_codes = build_single_codes();

EvdevVirtualKeys two(std::uint8_t sided, std::uint8_t generic) { return {{sided, generic}, 2}; }

}  // namespace

EvdevVirtualKeys virtual_keys_of(int evdev_code) {
    switch (evdev_code) {
    case KEY_LEFTSHIFT: return two(vk::lshift, vk::shift);
    case KEY_RIGHTSHIFT: return two(vk::rshift, vk::shift);
    case KEY_LEFTCTRL: return two(vk::lcontrol, vk::control);
    case KEY_RIGHTCTRL: return two(vk::rcontrol, vk::control);
    case KEY_LEFTALT: return two(vk::lmenu, vk::menu);
    case KEY_RIGHTALT: return two(vk::rmenu, vk::menu);
    default: break;
    }
    if (evdev_code < 0 || evdev_code >= evdev_code_count || single_codes[evdev_code] == 0) return {};
    return {{single_codes[evdev_code], 0}, 1};
}

}  // namespace pendolux::inputd
