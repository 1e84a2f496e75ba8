/*
 * Turns the service's per-evdev-code tallies into per-virtual-key tallies through an xkbcommon
 * keymap held in file-scope state. use_display_keymap opens an XCB connection once, subscribes to
 * XKB keyboard and map changes, and reads the core keyboard's keymap; use_named_keymap builds one
 * from rules names instead. map_tallies rereads the display keymap when it was wanted but is
 * unread or changed, and falls back to a US map when none is held. It then folds generic
 * modifiers, mouse buttons and translated keys into one count per code, sorted by code.
 */
#include "platform/inputd/key_tally_mapping.h"

#include <linux/input-event-codes.h>
#include <xcb/xcb.h>
// xcb's XKB header names a member `explicit`, which C++ reserves.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "platform/key_codes.h"
#include "platform/x11/key_translation.h"

namespace pendolux::inputd_client {
namespace {

xkb_context* context = nullptr;
xkb_keymap* keymap = nullptr;
xkb_state* state = nullptr;
xcb_connection_t* display = nullptr;
std::int32_t keyboard_device = -1;
// The display's keymap was asked for: until it could be read (XWayland may
// start after the gadget), each minute's mapping tries again.
bool display_wanted = false;
bool display_keymap_read = false;

bool ensure_context() {
    // Created on first use and kept for the rest of the process.
    if (context == nullptr) context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    return context != nullptr;
}

// Takes over both new objects and releases the previous pair; the state may be null (a named
// keymap has none), and key_codes then uses layout 0.
void replace(xkb_keymap* new_keymap, xkb_state* new_state) {
    xkb_state_unref(state);
    xkb_keymap_unref(keymap);
    keymap = new_keymap;
    state = new_state;
}

bool read_display_keymap() {
    xkb_keymap* read = xkb_x11_keymap_new_from_device(context, display, keyboard_device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (read == nullptr) return false;
    // The state is read with the keymap so that key_codes can ask which layout the device uses
    // now.
    replace(read, xkb_x11_state_new_from_device(read, display, keyboard_device));
    return true;
}

// XkbNewKeyboardNotify (a new keyboard or layout) or a changed map waiting.
bool display_keymap_changed() {
    if (display == nullptr) return false;
    bool changed = false;
    // Drains every queued event without waiting; events that are not keymap changes are discarded
    // as well.
    while (xcb_generic_event_t* event = xcb_poll_for_event(display)) {
        // All XKB events share one event code; their subtype follows it.
        if (event->pad0 == XCB_XKB_NEW_KEYBOARD_NOTIFY || event->pad0 == XCB_XKB_MAP_NOTIFY) changed = true;
        std::free(event);
    }
    return changed;
}

std::uint8_t button_code(int evdev) {
    switch (evdev) {
    case BTN_LEFT: return vk::lbutton;
    case BTN_RIGHT: return vk::rbutton;
    case BTN_MIDDLE: return vk::mbutton;
    case BTN_SIDE: return vk::xbutton1;
    case BTN_EXTRA: return vk::xbutton2;
    default: return 0;
    }
}

// The generic modifier codes come as tallies of their own.
bool is_generic_modifier(std::uint8_t code) { return code == vk::shift || code == vk::control || code == vk::menu; }

x11::VirtualKeys key_codes(int evdev) {
    x11::VirtualKeys keys;
    if (keymap == nullptr) return keys;
    // xkb keycodes are evdev codes plus 8: evdev 30 (KEY_A) is keycode 38.
    const xkb_keycode_t keycode = static_cast<xkb_keycode_t>(evdev + 8);
    const xkb_layout_index_t layout = state != nullptr ? xkb_state_key_get_layout(state, keycode) : 0;
    const auto symbol_at = [&](xkb_level_index_t level) -> unsigned long {
        const xkb_keysym_t* symbols = nullptr;
        const int count = xkb_keymap_key_get_syms_by_level(keymap, keycode, layout, level, &symbols);
        // Only the first symbol of a level counts; a level without symbols gives 0.
        return count > 0 ? symbols[0] : 0;
    };
    // Num Lock taken as on: the service counts the keypad that way too.
    return x11::translate_key(keycode, {symbol_at(0), symbol_at(1)}, {true, false});
}

}  // namespace

bool use_display_keymap() {
    display_wanted = true;
    if (!ensure_context()) return false;
    if (display == nullptr) {
        std::uint8_t event_base = 0;
        display = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(display) != 0 ||
            !xkb_x11_setup_xkb_extension(display, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                         XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &event_base,
                                         nullptr)) {
            xcb_disconnect(display);
            display = nullptr;
            return false;
        }
        keyboard_device = xkb_x11_get_core_keyboard_device_id(display);
        const std::uint16_t wanted = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
        xcb_xkb_select_events(display, static_cast<xcb_xkb_device_spec_t>(keyboard_device), wanted, 0, wanted, 0xFF,
                              0xFF, nullptr);
        xcb_flush(display);
    }
    display_keymap_read = read_display_keymap();
    return display_keymap_read;
}

bool use_named_keymap(const std::string& layout, const std::string& variant) {
    display_wanted = false;
    if (!ensure_context()) return false;
    const xkb_rule_names names{nullptr, nullptr, layout.c_str(), variant.c_str(), nullptr};
    xkb_keymap* built = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (built == nullptr) return false;
    replace(built, nullptr);
    return true;
}

std::vector<VirtualKeyTally> map_tallies(std::span<const input_counts::KeyTally> tallies) {
    // Rereads when an earlier read failed or a change event was waiting; a failed read leaves the
    // previous keymap in use.
    if (display_wanted && (!display_keymap_read || display_keymap_changed())) use_display_keymap();
    if (keymap == nullptr) {
        // use_named_keymap clears display_wanted, so it is restored here to keep trying the
        // display on later minutes.
        const bool wanted = display_wanted;
        use_named_keymap("us");
        display_wanted = wanted;
    }
    // An ordered map sums tallies of different evdev codes that map to one virtual code and yields
    // them sorted by code; 64-bit sums cannot overflow before the clamp below.
    std::map<int, std::int64_t> per_code;
    for (const input_counts::KeyTally& tally : tallies) {
        switch (tally.code) {
        // The service's generic modifier tallies go straight to the generic codes: 3 generic_shift
        // presses and then 2 more give vk::shift 5.
        case input_counts::generic_shift: per_code[vk::shift] += tally.presses; continue;
        case input_counts::generic_control: per_code[vk::control] += tally.presses; continue;
        case input_counts::generic_alt: per_code[vk::menu] += tally.presses; continue;
        default: break;
        }
        // button_code returns 0 for anything that is not a mouse button, and 0 is no button's
        // code.
        if (const std::uint8_t button = button_code(tally.code); button != 0) {
            per_code[button] += tally.presses;
            continue;
        }
        const x11::VirtualKeys keys = key_codes(tally.code);
        for (int i = 0; i < keys.count; ++i)
            if (!is_generic_modifier(keys.codes[i])) per_code[keys.codes[i]] += tally.presses;
    }
    std::vector<VirtualKeyTally> mapped;
    for (const auto& [code, presses] : per_code)
        mapped.push_back({code, static_cast<std::int32_t>(std::min<std::int64_t>(presses, INT32_MAX))});
    return mapped;
}

}  // namespace pendolux::inputd_client
