#pragma once
// Which virtual-key codes an evdev key or button reports while it is down:
// a fixed map by the key's place on a US keyboard, the same for every layout,
// so the service counts keystrokes and clicks without knowing the keymap.
// (Which character a key gives only matters for the per-key tallies, which
// the gadget maps with the user's keymap.)
#include <array>
#include <cstdint>

namespace pendolux::inputd {

constexpr int evdev_code_count = 0x300;  // KEY_MAX + 1

// A modifier reports its sided code and the generic one, as on Windows.
struct EvdevVirtualKeys {
    std::array<std::uint8_t, 2> codes{};
    int count = 0;
};

// Nothing for codes the gadget does not count (wheel, touch, joystick, unknown keys).
EvdevVirtualKeys virtual_keys_of(int evdev_code);

}  // namespace pendolux::inputd
