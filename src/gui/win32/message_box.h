#pragma once
// The program's message boxes. A box belongs to the foreground window when
// that is a window of the calling thread; otherwise it has no owner and
// disables the calling thread's own windows (MB_TASKMODAL), so a box of one
// dialog never disables the meter or another dialog's window.
#include <windows.h>

namespace pendolux::wingui {

struct WindowOwnership {
    HWND window = nullptr;
    DWORD process = 0;
    DWORD thread = 0;
};

// The owner for a box shown by the given thread of the given process, or null.
HWND message_box_owner(const WindowOwnership& foreground, DWORD own_process, DWORD own_thread);
// The same for the calling thread and the current foreground window.
HWND current_message_box_owner();

// Where a box goes so that the tile does not cover it: where it is when they
// do not overlap, else the nearest place just beside the tile (below, above,
// right, left) that lies on the screen, else where it is.
RECT place_clear_of(const RECT& box, const RECT& tile, const RECT& screen);

// MessageBoxA with the owner rule, above every topmost window and clear of
// the tile; returns its answer.
int show_message_box(const char* title, const char* text, UINT buttons);

}  // namespace pendolux::wingui
