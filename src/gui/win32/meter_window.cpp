/*
 * Owns the meter window and its off-screen face image. create_meter_window builds the face DIB and
 * fonts, creates a hidden popup at the recorded place, sets its topmost state and shape, and draws
 * the first face. Any thread may call request_face_redraw; it posts a message, so
 * redraw_face_if_changed runs on the window's thread. That function compares what the face would
 * show with shown, redraws the DIB only on a difference, and copies to the window just the rows
 * that differ from sent_face. The window procedure also routes tray, menu, timer, wake, display
 * and session messages to their handlers.
 */
#include "gui/win32/meter_window.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "core/config/program_state.h"
#include "core/display/face_changes.h"
#include "core/display/value_text.h"
#include "gui/win32/face_drawing.h"
#include "gui/win32/main_loop_driver.h"
#include "gui/win32/monitor_watch.h"
#include "gui/win32/skin_picture.h"
#include "gui/win32/tray_icon.h"

namespace pendolux::wingui {
namespace {

constexpr UINT redraw_message = WM_APP + 2;
constexpr const char* meter_class = "PendoluxMeter";

HWND the_meter = nullptr;
HBITMAP face_bitmap = nullptr;
std::uint32_t* face_bits = nullptr;
// Set by the first request and cleared by the redraw itself, so at most one redraw message waits
// in the queue at a time.
std::atomic<bool> redraw_pending{false};

// What the face image shows now; a redraw with the same is skipped.
ShownFace shown;
// The face as the window has it: only rows that differ go out again.
// Face pixels are 0x00RRGGBB, so `nothing_sent` never matches one.
constexpr std::uint32_t nothing_sent = 0xFFFFFFFFu;
// One entry per face pixel, meter_size squared. It starts all nothing_sent, so the first
// comparison finds every row changed.
std::vector<std::uint32_t> sent_face(static_cast<std::size_t>(meter_size) * meter_size, nothing_sent);
std::shared_ptr<const SkinBitmap> drawn_picture;  // keeps shown.picture alive

// Copies rows first_row up to first_row + rows of the face DIB to the same rows of the window. It
// goes through a temporary memory DC, which gets its old object back before it is deleted.
void show_face(HDC window_dc, int first_row = 0, int rows = meter_size) {
    const HDC face_dc = ::CreateCompatibleDC(window_dc);
    const HGDIOBJ old = ::SelectObject(face_dc, face_bitmap);
    ::BitBlt(window_dc, 0, first_row, meter_size, rows, face_dc, 0, first_row, SRCCOPY);
    ::SelectObject(face_dc, old);
    ::DeleteDC(face_dc);
}

LRESULT CALLBACK meter_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == tray_callback_message) {
        on_tray_message(static_cast<UINT>(lparam));
        return 0;
    }
    if (is_taskbar_created_message(message)) {
        add_tray_icon(window);  // the shell restarted: the icon comes back
        return 0;
    }
    switch (message) {
    case redraw_message: redraw_face_if_changed(); return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = ::BeginPaint(window, &paint);
        show_face(dc);
        ::EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND: return 1;  // the face covers everything
    case WM_COMMAND:
        // A zero notification code together with no control handle marks a menu item rather than a
        // control notification.
        if (HIWORD(wparam) == 0 && lparam == 0) on_menu_command(LOWORD(wparam));
        return 0;
    case WM_TIMER:
        // Only the pass timer drives a main loop pass; other timer ids are swallowed.
        if (wparam == pass_timer_id) run_main_loop_pass();
        return 0;
    case wake_message: wake_main_loop(); return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
        wake_main_loop();  // the pointer is over the meter: passes have work
        break;
    case WM_DISPLAYCHANGE: on_display_change(window); break;
    case WM_CLOSE: return 0;  // only "Beenden" ends the program
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
        // A nonzero wparam means the session really ends; a cancelled end does nothing.
        if (wparam) on_session_end();
        return 0;
    default: break;
    }
    return ::DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

bool create_meter_window() {
    // 1-2: face image and fonts.
    face_bitmap = create_face_dib(&face_bits);
    label_font();
    value_font();
    // 3: hidden, no caption or frame.
    WNDCLASSA window_class{};
    window_class.style = CS_DBLCLKS;
    window_class.lpfnWndProc = meter_procedure;
    window_class.hInstance = ::GetModuleHandleA(nullptr);
    window_class.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    window_class.lpszClassName = meter_class;
    ::RegisterClassA(&window_class);
    const ConfigRecord& record = config();
    // The window is meter_size square at the saved window_x and window_y. It has no WS_VISIBLE, so
    // it stays hidden until shape_meter_window shows it.
    the_meter = ::CreateWindowExA(0, meter_class, "Pendolux", WS_POPUP, record.window_x, record.window_y, meter_size,
                                  meter_size, nullptr, nullptr, window_class.hInstance, nullptr);
    if (the_meter == nullptr) return false;
    // 4-5
    apply_meter_topmost();
    shape_meter_window(the_meter);
    redraw_face_if_changed();
    return true;
}

void shape_meter_window(HWND window) {
    const HRGN region = ::CreateRoundRectRgn(0, 0, meter_size, meter_size, face_layout::meter_corner_diameter,
                                             face_layout::meter_corner_diameter);
    ::SetWindowRgn(window, region, FALSE);  // the region now belongs to the system
    // While still hidden, so that it never gets a taskbar button.
    ::SetWindowLongA(window, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    RECT outer{0, 0, meter_size, meter_size};
    ::AdjustWindowRectEx(&outer, static_cast<DWORD>(::GetWindowLongA(window, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongA(window, GWL_EXSTYLE)));
    ::SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(window, SW_SHOW);
    ::ShowWindow(window, SW_SHOWNORMAL);
}

HWND meter_window() { return the_meter; }

void apply_meter_topmost() {
    if (the_meter == nullptr) return;
    ::SetWindowPos(the_meter, config().always_on_top != 0 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void set_meter_hidden(bool hidden) {
    if (the_meter == nullptr) return;
    ::ShowWindow(the_meter, hidden ? SW_HIDE : SW_SHOWNORMAL);
}

MeterPlace meter_place() {
    RECT rect{};
    if (the_meter != nullptr) ::GetWindowRect(the_meter, &rect);
    // Without a window the rectangle stays zero, so the place is (0, 0).
    return {rect.left, rect.top};
}

void request_face_redraw() {
    // Requests while one is on its way join it.
    if (the_meter == nullptr || redraw_pending.exchange(true)) return;
    ::PostMessageA(the_meter, redraw_message, 0, 0);
}

void redraw_face_if_changed() {
    // Cleared first, so a request arriving during this redraw posts a new message instead of being
    // dropped.
    redraw_pending.store(false);
    if (face_bitmap == nullptr) return;
    const ConfigRecord& record = config();
    std::shared_ptr<const SkinBitmap> picture = current_skin_picture();
    const ShownFace now = face_to_show(record, record.text_color, record.result_color, picture.get());
    // The whole ShownFace is compared, so GDI work is skipped when nothing the face shows has
    // changed.
    if (now == shown) return;
    shown = now;
    // Holding the shared_ptr keeps the picture that shown refers to alive, even after the current
    // skin picture is replaced.
    drawn_picture = std::move(picture);
    draw_face(face_bitmap, drawn_picture.get(), now.text, now.result, distance_value_text(now.distance),
              count_value_text(now.clicks), count_value_text(now.keystrokes), now.paused);
    ::GdiFlush();
    // Runs of rows (first row and count) where the new face differs from sent_face.
    const std::vector<RowRun> runs = changed_rows(face_bits, sent_face.data(), meter_size, meter_size);
    if (the_meter == nullptr || !::IsWindowVisible(the_meter)) {
        // Nothing is copied while the window is hidden. Marking every pixel as unsent makes all
        // rows differ on the next redraw after it shows again.
        std::fill(sent_face.begin(), sent_face.end(), nothing_sent);  // WM_PAINT shows all of it
        return;
    }
    const HDC dc = ::GetDC(the_meter);
    for (const RowRun& run : runs) show_face(dc, run.first, run.count);
    ::ReleaseDC(the_meter, dc);
}

const std::uint32_t* face_pixels() {
    ::GdiFlush();
    return face_bits;
}

}  // namespace pendolux::wingui
