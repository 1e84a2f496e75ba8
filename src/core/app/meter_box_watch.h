#pragma once
// Wakes the main loop when the pointer comes to rest in the meter box while
// no pass runs. The box is larger than what the tile's window receives (its
// left column, top row and cut-off corners), so the window's own pointer
// events cannot tell; the sampler, which reads the pointer anyway, can.
#include <functional>

#include "core/app/main_loop.h"

namespace pendolux {

// Once, before the sampler starts: what waking the main loop means. Called
// from the sampler thread; it must be cheap and thread-safe.
void set_meter_box_wake(std::function<void()> wake);

// Main thread, when its passes stop: the next pointer reading inside the box
// of a meter at `meter` wakes the main loop, once.
void arm_meter_box_watch(const MeterPlace& meter);

// Sampler thread: a pointer reading in screen pixels.
void meter_box_pointer_read(int x, int y);

}  // namespace pendolux
