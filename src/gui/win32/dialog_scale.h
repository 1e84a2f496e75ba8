#pragma once
// Dialog places are laid out for 96 dpi. A dialog shows them at its monitor's
// dpi: each control remembers its 96-dpi place, and a change of dpi (the
// window moved to another monitor, or the scaling changed) lays the whole
// dialog out again with a font of the new size.
#include <windows.h>

namespace pendolux::wingui {

inline constexpr UINT design_dpi = 96;

// A length of the 96-dpi layout at the given dpi.
int scaled(int length, UINT dpi);

// The dialogs' font at the given dpi: the default GUI font's face, its size
// taken along from the system's dpi. Kept for the life of the process.
HFONT dialog_font(UINT dpi);

// The dpi a dialog is laid out for now (96 until set_dialog_dpi).
UINT dialog_dpi(HWND dialog);

// Remembers the dialog's inner size at 96 dpi.
void remember_client_size(HWND dialog, int width, int height);
// Remembers a control's place at 96 dpi; a combo box also the height of its
// closed box.
void remember_place(HWND control, int x, int y, int width, int height, int closed_height = 0);

// Puts a control with a remembered place there at dpi, in the dialogs' font.
void place_control(HWND control, UINT dpi);

// Lays the dialog out for dpi: its inner size, every control's place and
// font. The window keeps its centre unless top_left gives its new corner.
void set_dialog_dpi(HWND dialog, UINT dpi, const POINT* top_left = nullptr);

// A combo box's closed part made as high as height.
void set_closed_height(HWND box, int height);

}  // namespace pendolux::wingui
