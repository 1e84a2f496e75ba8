#pragma once
// Where the popup menu opens. At the pointer, unless it would lie over the
// meter: a click on an item there would also reach the meter's box and take
// the main loop's drag or store branch instead of the item. Then beside the
// meter (right, else left), else below or above it.
#include "core/app/main_loop.h"

namespace pendolux {

// The menu's top-left corner for a menu of that size opened at the pointer
// (x, y) on a screen of screen_width x screen_height pixels.
MeterPlace menu_place(int x, int y, int width, int height, const MeterPlace& meter, int screen_width,
                      int screen_height);

}  // namespace pendolux
