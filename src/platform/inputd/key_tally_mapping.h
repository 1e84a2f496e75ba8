#pragma once
// The service's tallies are per evdev code; the usage log keeps them per
// virtual-key code, which depends on the user's keymap (on a German keyboard
// the key right of T gives 'Z'). The keymap is XWayland's (or the X server's)
// core keyboard map, read with xkbcommon and read again when it changes.
#include <span>
#include <string>
#include <vector>

#include "core/inputd_protocol/input_counts_message.h"
#include "core/measure/service_counts.h"

namespace pendolux::inputd_client {

// The keyboard map of $DISPLAY; false while it cannot be read (a US map is
// used meanwhile, and each mapping tries the display again).
bool use_display_keymap();
// A keymap from rules names (tests, or no display); false if it cannot be built.
bool use_named_keymap(const std::string& layout, const std::string& variant = {});

// Maps one minute's tallies, after reading the keymap again if it changed.
std::vector<VirtualKeyTally> map_tallies(std::span<const input_counts::KeyTally> tallies);

}  // namespace pendolux::inputd_client
