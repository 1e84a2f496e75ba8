#pragma once
// The meter: a 100 x 100 borderless popup cut to a round rectangle, a tool
// window (no taskbar button), topmost per the record. Its face is drawn with
// GDI into an off-screen DIB and copied to the window with BitBlt, only when
// something it shows has changed.
#include <windows.h>

#include <cstdint>

#include "core/app/main_loop.h"
#include "core/display/face_layout.h"

namespace pendolux::wingui {

inline constexpr int meter_size = face_layout::face_size;

// Start-up step 8: face image, fonts, the window at (window_x, window_y),
// topmost state, shape, shown. False when the window could not be created.
bool create_meter_window();
HWND meter_window();

// The round-rectangle region, tool-window style, inner size and showing.
void shape_meter_window(HWND window);

// Topmost from config().always_on_top (main thread).
void apply_meter_topmost();
void set_meter_hidden(bool hidden);
MeterPlace meter_place();

// Any thread: the face is redrawn on the main thread soon, if it changed.
void request_face_redraw();
// Main thread: draws the face when what it shows changed, and shows it.
void redraw_face_if_changed();

// The face image's pixels (0x00RRGGBB, rows top down), for tests.
const std::uint32_t* face_pixels();

}  // namespace pendolux::wingui
