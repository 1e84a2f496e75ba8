/*
 * Draws the meter face with GDI at the places given by face_layout, and makes the bitmaps it is
 * drawn on. create_face_dib and create_preview_image return black bitmaps. draw_face copies a skin
 * picture, draws the captions in the label font and the values in the bold value font. For a
 * paused face it dims the values with dim_ink against pixels read back before the values were
 * drawn. The two fonts are made once and shared; draw_face selects them into its own memory
 * context and restores the old objects before deleting it.
 */
#include "gui/win32/face_drawing.h"

#include "core/display/dimmed_ink.h"
#include "core/display/face_layout.h"

namespace pendolux::wingui {
namespace {

constexpr int face = face_layout::face_size;

// A negative height asks for a character height in pixels, sized for face_font_dpi whatever the
// screen's dpi.
HFONT make_font(int points, int weight) {
    return ::CreateFontA(-face_layout::font_pixel_height(points, face_font_dpi), 0, 0, 0, weight, FALSE, FALSE, FALSE,
                         DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH | FF_DONTCARE, "Arial");
}

struct Fonts {
    HFONT label;
    HFONT value;
};

const Fonts& fonts() {
    // A function-local static: made once on first use, even with several drawing threads, and
    // never deleted.
    static const Fonts made{make_font(face_layout::label_font_points, FW_NORMAL),
                            make_font(face_layout::value_font_points, FW_BOLD)};
    return made;
}

}  // namespace

BITMAPINFO top_down_info(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run top down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

namespace {

void fill_black(HBITMAP bitmap) {
    const HDC dc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ old = ::SelectObject(dc, bitmap);
    // Fills face by face pixels whatever the bitmap's own size.
    const RECT all{0, 0, face, face};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
}

void text_at(HDC dc, face_layout::TextPlace place, const std::string& text) {
    ::TextOutA(dc, place.x, place.y, text.data(), static_cast<int>(text.size()));
}

void draw_pause_mark(HDC dc, const ColorTriple& color) {
    // One brush serves every bar of the mark and is deleted once they are filled.
    const HBRUSH brush = ::CreateSolidBrush(color_ref(color));
    for (const face_layout::Bar& bar : face_layout::pause_mark_bars) {
        const RECT rect{bar.x, bar.y, bar.x + bar.width, bar.y + bar.height};
        ::FillRect(dc, &rect, brush);
    }
    ::DeleteObject(brush);
}

// The face's pixels while the bitmap is selected into no device context.
std::vector<std::uint32_t> face_pixels_of(HBITMAP bitmap, HDC screen) {
    // Holds face * face 32-bit pixels, matching the top-down format passed to GetDIBits.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(face) * face);
    BITMAPINFO info = top_down_info(face, face);
    ::GetDIBits(screen, bitmap, 0, face, pixels.data(), &info, DIB_RGB_COLORS);
    return pixels;
}

}  // namespace

HFONT label_font() { return fonts().label; }
HFONT value_font() { return fonts().value; }

COLORREF color_ref(const ColorTriple& color) { return static_cast<COLORREF>(color_value(color)); }

HBITMAP create_face_dib(std::uint32_t** pixels) {
    const BITMAPINFO info = top_down_info(face, face);
    void* bits = nullptr;
    const HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) return nullptr;
    fill_black(bitmap);
    // The pointer leads into the section's own memory and stays valid while the bitmap lives; null
    // pixels skips handing it out.
    if (pixels != nullptr) *pixels = static_cast<std::uint32_t*>(bits);
    return bitmap;
}

HBITMAP create_preview_image() {
    const HDC screen = ::GetDC(nullptr);
    // Compatible with the screen rather than a DIB section, so previews have no pixel pointer.
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, face, face);
    ::ReleaseDC(nullptr, screen);
    if (bitmap != nullptr) fill_black(bitmap);
    return bitmap;
}

void draw_face(HBITMAP target, const SkinBitmap* picture, const ColorTriple& label_color,
               const ColorTriple& value_color, const std::string& distance_text, const std::string& clicks_text,
               const std::string& keystrokes_text, bool paused) {
    const HDC dc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ old_bitmap = ::SelectObject(dc, target);
    // Kept so the context's own font is put back before the context is deleted.
    const HGDIOBJ old_font = ::GetCurrentObject(dc, OBJ_FONT);
    ::SetBkMode(dc, OPAQUE);
    // A picture with no width or no height is skipped like a null one.
    if (picture != nullptr && picture->width > 0 && picture->height > 0) {
        // A plain copy at the picture's own size; the face cuts what lies beyond it.
        const BITMAPINFO info = top_down_info(picture->width, picture->height);
        ::SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(picture->width), static_cast<DWORD>(picture->height), 0, 0, 0,
                            static_cast<UINT>(picture->height), picture->pixels.data(), &info, DIB_RGB_COLORS);
    }
    ::SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    ::SelectObject(dc, label_font());
    ::SetTextColor(dc, color_ref(label_color));
    ::SetBkMode(dc, TRANSPARENT);
    // Captions are drawn the same way in every state; only the values are dimmed when paused.
    text_at(dc, face_layout::distance_caption_place, face_layout::distance_caption);
    text_at(dc, face_layout::clicks_caption_place, face_layout::clicks_caption);
    text_at(dc, face_layout::keystrokes_caption_place, face_layout::keystrokes_caption);
    std::vector<std::uint32_t> below;
    // The snapshot is taken after the pause mark is drawn, so the mark is part of the face the
    // values are dimmed against.
    if (paused) {
        draw_pause_mark(dc, value_color);
        // GDI draws text at full strength only: the values are dimmed
        // afterwards against the face as it was before them.
        ::SelectObject(dc, old_bitmap);
        // GetDIBits needs the bitmap out of every context, hence the swap to the old bitmap and
        // back.
        below = face_pixels_of(target, dc);
        ::SelectObject(dc, target);
    }
    ::SetTextColor(dc, color_ref(value_color));
    ::SelectObject(dc, value_font());
    text_at(dc, face_layout::distance_value_place, distance_text);
    text_at(dc, face_layout::clicks_value_place, clicks_text);
    text_at(dc, face_layout::keystrokes_value_place, keystrokes_text);
    ::SelectObject(dc, old_font);
    ::SelectObject(dc, old_bitmap);
    // The drawn face is read back with the target deselected again, dimmed by paused_value_percent
    // against the snapshot, and written back whole.
    if (paused) {
        std::vector<std::uint32_t> drawn = face_pixels_of(target, dc);
        dim_ink(drawn.data(), below.data(), drawn.size(), face_layout::paused_value_percent);
        const BITMAPINFO info = top_down_info(face, face);
        ::SetDIBits(dc, target, 0, face, drawn.data(), &info, DIB_RGB_COLORS);
    }
    ::DeleteDC(dc);
    ::GdiFlush();
}

}  // namespace pendolux::wingui
