#pragma once
// What every dialog window has: a fixed size, centred on the primary screen,
// topmost, the default GUI font on its controls, and a message loop of its
// own thread that runs until the window is gone.
#include <windows.h>

namespace pendolux::wingui {

// The outer rectangle of a window with this inner size and style, centred on
// the primary screen.
RECT centred_window_rect(int client_width, int client_height, DWORD style, DWORD ex_style);

// Registers the class once per name and creates the window, shown and
// topmost, laid out for its monitor's dpi. The procedure finds self through window_self().
HWND create_dialog_window(const char* class_name, WNDPROC procedure, const char* title, DWORD style, int client_width,
                          int client_height, void* self);
// The pointer given to create_dialog_window (null before WM_NCCREATE).
void* window_self(HWND window, UINT message, LPARAM lparam);

// A child control with the dialogs' font; its id is id. Places and sizes are
// given at 96 dpi and shown at the dialog's dpi.
HWND add_control(HWND parent, const char* window_class, const char* text, DWORD style, DWORD ex_style, int x, int y,
                 int width, int height, int id);
// A drop-down box whose closed part is height high; its list drops up to
// list_height below.
HWND add_combo_box(HWND parent, DWORD style, int x, int y, int width, int height, int list_height, int id);
// A plain child panel with a one-pixel border; controls placed in it count
// from the inside of the border, and their notifications reach its parent.
HWND add_panel(HWND parent, int x, int y, int width, int height, int id);

// Puts the keyboard focus on the window's first control that takes Tab.
void focus_first_control(HWND window);

// The default handling of a dialog window's messages: as DefWindowProcA, and
// the keyboard focus returns to the control that had it when the window is
// activated again (to the first control at first), as in a dialog box; a
// change of dpi lays the dialog out again.
LRESULT dialog_default_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Runs the calling thread's messages until the window is destroyed.
void run_dialog_loop(HWND window);

}  // namespace pendolux::wingui
