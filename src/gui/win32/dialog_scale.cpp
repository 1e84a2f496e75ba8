/*
 * Scales dialogs laid out at 96 dpi to a window's dpi, keeping the layout data in window
 * properties. remember_client_size and remember_place store 96-dpi lengths packed into property
 * values. set_dialog_dpi records the dpi on the dialog, runs every descendant through
 * lay_out_control into place_control, then resizes the outer window from the stored inner size.
 * place_control scales a control's stored place and gives it the font that dialog_font builds for
 * that dpi, cached per dpi behind a mutex. Places must be remembered before a layout pass, because
 * windows without a place property are left as they are.
 */
#include "gui/win32/dialog_scale.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>

namespace pendolux::wingui {
namespace {

// The dpi and client properties sit on the dialog; the place and closed properties sit on each
// control.
constexpr const char* dpi_property = "PendoluxDpi";
constexpr const char* client_property = "PendoluxClient";
constexpr const char* place_property = "PendoluxPlace";
constexpr const char* closed_property = "PendoluxClosed";

// Four 16-bit lengths in one property value.
HANDLE pack(int a, int b, int c, int d) {
    // Four 16-bit fields need a 64-bit handle value.
    static_assert(sizeof(HANDLE) >= 8);
    const auto field = [](int value, int shift) {
        // Each value is cut to its low 16 bits, so -1 becomes 0xFFFF and unpack reads it back as
        // -1; lengths must lie in -32768..32767.
        return static_cast<std::uint64_t>(static_cast<std::uint16_t>(value)) << shift;
    };
    return reinterpret_cast<HANDLE>(field(a, 0) | field(b, 16) | field(c, 32) | field(d, 48));
}

int unpack(HANDLE packed, int index) {
    // Shifts field index 0 to 3 to the bottom and keeps 16 signed bits: a width of 300 in field 2
    // comes back as (packed >> 32) read as int16, which is 300.
    return static_cast<std::int16_t>(reinterpret_cast<std::uint64_t>(packed) >> (16 * index));
}

// EnumChildWindows also visits controls inside panels; returning TRUE keeps the walk going over
// all of them.
BOOL CALLBACK lay_out_control(HWND control, LPARAM data) {
    place_control(control, static_cast<UINT>(data));
    return TRUE;
}

// Measures a fixed sample in font on the screen's device context, and puts the old font back
// before the context is released.
int text_width(HFONT font) {
    // Letters of every width, umlauts included (Windows-1252).
    constexpr char sample[] =
        "Falsches \xDC"
        "ben von Xylophonmusik qu\xE4lt jeden gr\xF6\xDF"
        "eren Zwerg illi";
    const HDC screen = ::GetDC(nullptr);
    const HGDIOBJ previous = ::SelectObject(screen, font);
    SIZE size{};
    ::GetTextExtentPoint32A(screen, sample, static_cast<int>(sizeof sample - 1), &size);
    ::SelectObject(screen, previous);
    ::ReleaseDC(nullptr, screen);
    return size.cx;
}

}  // namespace

// MulDiv rounds rather than truncates: 10 at 144 dpi gives 15, and 7 at 120 dpi gives 8.75,
// rounded to 9.
int scaled(int length, UINT dpi) { return ::MulDiv(length, static_cast<int>(dpi), static_cast<int>(design_dpi)); }

HFONT dialog_font(UINT dpi) {
    // All dialog threads share this cache, so lookup and creation run under one lock. A finished
    // font is never deleted, so handles returned earlier stay valid.
    static std::mutex mutex;
    static std::map<UINT, HFONT> fonts;
    const std::lock_guard lock(mutex);
    const auto stock = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    const UINT system_dpi = ::GetDpiForSystem();
    // At the system dpi, and for 0, the stock font is returned unscaled.
    if (dpi == system_dpi || dpi == 0) return stock;
    auto& font = fonts[dpi];
    if (font != nullptr) return font;
    LOGFONTA description{};
    ::GetObjectA(stock, sizeof description, &description);
    description.lfWidth = 0;
    // A font's hinted widths grow faster than its size: the size is taken
    // down until a sample text is no wider than the scale allows, so each
    // text still fits the control laid out for it.
    const int reference = text_width(stock);
    const int sign = description.lfHeight < 0 ? -1 : 1;
    // Starts at the stock height scaled from the system dpi, e.g. 11 at 96 dpi becomes 22 at 192
    // dpi. It then steps down one pixel at a time, and each rejected candidate is deleted when the
    // next one replaces it.
    for (int height = std::abs(::MulDiv(description.lfHeight, static_cast<int>(dpi), static_cast<int>(system_dpi)));
         height > 0; --height) {
        description.lfHeight = sign * height;
        const HFONT candidate = ::CreateFontIndirectA(&description);
        // If creation fails, the last font made so far, if any, is kept.
        if (candidate == nullptr) break;
        if (font != nullptr) ::DeleteObject(font);
        // The test below accepts a width up to 98 % of the reference scaled by dpi over the system
        // dpi. With a reference of 400 at 96 dpi, a 144-dpi font passes at 588 pixels or less.
        font = candidate;
        // 2 % to spare: single texts stray from the sample's average.
        if (static_cast<long long>(text_width(font)) * system_dpi * 50 <= static_cast<long long>(reference) * dpi * 49)
            break;
    }
    // Reached when not even the first candidate was made, or when the starting height was 0.
    if (font == nullptr) font = stock;
    return font;
}

UINT dialog_dpi(HWND dialog) {
    // The dpi is stored as the property's handle value itself; an absent property reads as 0 and
    // means the design dpi.
    const auto dpi = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(::GetPropA(dialog, dpi_property)));
    return dpi != 0 ? dpi : design_dpi;
}

void remember_client_size(HWND dialog, int width, int height) {
    ::SetPropA(dialog, client_property, pack(width, height, 0, 0));
}

void remember_place(HWND control, int x, int y, int width, int height, int closed_height) {
    ::SetPropA(control, place_property, pack(x, y, width, height));
    // A closed height of 0 or less stores nothing and leaves any earlier closed height in place.
    if (closed_height > 0)
        ::SetPropA(control, closed_property, reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(closed_height)));
}

void place_control(HWND control, UINT dpi) {
    const HANDLE place = ::GetPropA(control, place_property);
    // A window without a remembered place is neither moved nor given a font.
    if (place == nullptr) return;
    ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(dialog_font(dpi)), FALSE);
    const int x = scaled(unpack(place, 0), dpi);
    int width = scaled(unpack(place, 2), dpi);
    // A control reaching past the inside of its frame would break its text
    // into lines that the frame cuts off (frames come before their controls).
    if (::GetAncestor(control, GA_PARENT) != ::GetAncestor(control, GA_ROOT)) {
        RECT inside{};
        ::GetClientRect(::GetParent(control), &inside);
        // x is already scaled here, so the width stops at the panel's inner right edge.
        width = std::min(width, static_cast<int>(inside.right) - x);
    }
    ::SetWindowPos(control, nullptr, x, scaled(unpack(place, 1), dpi), width, scaled(unpack(place, 3), dpi),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    // This runs after SetWindowPos because set_closed_height measures the window's current height.
    if (const auto closed = reinterpret_cast<std::uintptr_t>(::GetPropA(control, closed_property)))
        set_closed_height(control, scaled(static_cast<int>(closed), dpi));
    ::InvalidateRect(control, nullptr, TRUE);
}

void set_dialog_dpi(HWND dialog, UINT dpi, const POINT* top_left) {
    if (dpi == 0) dpi = design_dpi;
    ::SetPropA(dialog, dpi_property, reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(dpi)));
    ::EnumChildWindows(dialog, lay_out_control, static_cast<LPARAM>(dpi));

    const HANDLE client = ::GetPropA(dialog, client_property);
    if (client == nullptr) return;
    // The inner size is scaled to dpi, e.g. a stored 300 x 200 becomes 450 x 300 at 144 dpi. It is
    // then widened to the outer size for the window's styles.
    RECT outer{0, 0, scaled(unpack(client, 0), dpi), scaled(unpack(client, 1), dpi)};
    // The frame is drawn at the window's own dpi, which the system has
    // already changed when it reports a change.
    ::AdjustWindowRectExForDpi(&outer, static_cast<DWORD>(::GetWindowLongPtrA(dialog, GWL_STYLE)), FALSE,
                               static_cast<DWORD>(::GetWindowLongPtrA(dialog, GWL_EXSTYLE)), ::GetDpiForWindow(dialog));
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    RECT now{};
    ::GetWindowRect(dialog, &now);
    // The centre is kept: a window now spanning left 100 to right 500 that becomes 600 wide gets
    // left (100 + 500 - 600) / 2 = 0.
    const POINT corner = top_left != nullptr
                             ? *top_left
                             : POINT{(now.left + now.right - width) / 2, (now.top + now.bottom - height) / 2};
    ::SetWindowPos(dialog, nullptr, corner.x, corner.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(dialog, nullptr, TRUE);
}

void set_closed_height(HWND box, int height) {
    // The window of a drop-down box is its closed part.
    RECT rect{};
    ::GetWindowRect(box, &rect);
    // With -1 the query returns the height of the selection field, which sets the height of the
    // closed box.
    const LRESULT item_height = ::SendMessageA(box, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    const int difference = height - (rect.bottom - rect.top);
    // The field changes by the gap: a box 21 high that is asked for 24 gets a field 3 pixels
    // taller. A query result of 0 or less changes nothing.
    if (item_height > 0 && difference != 0)
        ::SendMessageA(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), item_height + difference);
}

}  // namespace pendolux::wingui
