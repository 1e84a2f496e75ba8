#pragma once
// What only the Qt front end needs of the platform: native windows the
// toolkit made. The core never includes this.
#include <cstdint>

namespace pendolux::platform {

// Puts a rectangle of pixels (0xffRRGGBB, rows row_pixels apart) straight
// into a shown native window, as SetDIBitsToDevice does, without the
// toolkit's backing store, from any thread (the writer guards its own
// connection: a call that may not wait returns false while another writes). Only
// while can_show_pixels(window) is true (the window has the depth of the
// screen, and the display takes our pixel layout; a window the display does
// not know yet reads as false); otherwise the caller paints through its
// toolkit. Without may_wait it never blocks: while the display takes nothing
// (another program holds it) it returns false, and whatever was cut short
// goes out before the next put; the caller shows those pixels again later.
bool can_show_pixels(std::uintptr_t native_window);
bool show_pixels(std::uintptr_t native_window, int x, int y, int width, int height, const std::uint32_t* pixels,
                 int row_pixels, bool may_wait);

// Keeps a top-level window (its native id) out of the taskbar and the pager,
// as a tool window is on Windows: called before each showing and again once
// the window is on screen, since the window manager forgets it on hiding.
// The hints go over the toolkit's own X connection (an xcb_connection_t*);
// without one (the toolkit shows no X11 windows) nothing is done.
void exclude_from_taskbar(void* xcb_connection, std::uintptr_t native_window);

// Losing the display: every thread's Xlib I/O error on a connection of the
// toolkit's runs end_program (which saves and ends the process, never
// returning) instead of the toolkit's handler, which calls exit() from
// whichever thread noticed. Our own connections are only marked lost, so the
// sampler thread never ends the process itself. Call once the toolkit is up
// (its handler is then replaced) and again later: each call checks that the
// handler is still ours.
void end_on_display_loss(void (*end_program)());

}  // namespace pendolux::platform
