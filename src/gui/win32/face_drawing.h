#pragma once
// One meter face drawn with GDI by the core's face layout: for the meter and
// for the previews of both skin dialogs.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/config/config_record.h"

namespace pendolux::wingui {

// A skin picture ready for a plain pixel copy: 0x00RRGGBB rows top down, each
// pixel its colour weighted by its alpha (the screen keeps no alpha).
struct SkinBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// 32-bit pixels, first row at the top.
BITMAPINFO top_down_info(int width, int height);

// The label font (Arial 8 pt) and the value font (Arial 11 pt bold), made
// once for the process and shared by every thread that draws a face.
HFONT label_font();
HFONT value_font();
// Pixels per inch the face's fonts are sized for. The face is 100 x 100
// pixels at every display scale, so its text keeps the size the layout was
// made for instead of growing out of the tile at 150 %.
inline constexpr int face_font_dpi = 96;

// The meter's face image: 100 x 100, 32 bits, rows top down, filled black.
HBITMAP create_face_dib(std::uint32_t** pixels);
// A preview image: 100 x 100, compatible with the display, filled black.
HBITMAP create_preview_image();

// Paints the picture (plain pixel copy at its own size, none when null), the
// three captions in label_color and the three value texts (Windows-1252,
// drawn as passed) in value_color onto target. Nothing else is touched.
// paused: the values dimmed and the pause mark drawn (face_layout.h).
void draw_face(HBITMAP target, const SkinBitmap* picture, const ColorTriple& label_color,
               const ColorTriple& value_color, const std::string& distance_text, const std::string& clicks_text,
               const std::string& keystrokes_text, bool paused = false);

// The Windows colour value of a triple: red + green * 256 + blue * 65536, unmasked.
COLORREF color_ref(const ColorTriple& color);

}  // namespace pendolux::wingui
