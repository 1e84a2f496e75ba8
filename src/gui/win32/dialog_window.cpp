/*
 * Creates top-level dialog windows whose controls are laid out at 96 dpi and scaled through
 * dialog_scale, and runs them. create_dialog_window registers the class and creates the window
 * with self as creation data. It then remembers the inner size and lays the window out for its
 * dpi; window_self later returns self from GWLP_USERDATA. add_control, add_combo_box and add_panel
 * create children at scaled places and remember their 96-dpi places for later dpi changes.
 * dialog_default_procedure restores focus and handles dpi changes, and run_dialog_loop passes the
 * thread's messages through IsDialogMessageA until the window is gone.
 */
#include "gui/win32/dialog_window.h"

#include "gui/win32/dialog_scale.h"

namespace pendolux::wingui {
namespace {

constexpr const char* panel_class = "PendoluxPanel";

// Notifications and colour requests go on to the parent, so the dialog's procedure handles
// controls inside a panel as its own.
LRESULT CALLBACK panel_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: return ::SendMessageA(::GetParent(window), message, wparam, lparam);
    default: return ::DefWindowProcA(window, message, wparam, lparam);
    }
}

void register_class(const char* name, WNDPROC procedure) {
    WNDCLASSA existing;
    // A class already registered under this name is reused as it is, so procedure counts only at
    // the first registration.
    if (::GetClassInfoA(::GetModuleHandleA(nullptr), name, &existing)) return;
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = ::GetModuleHandleA(nullptr);
    window_class.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    // A system colour index plus one is how a class background names a system colour.
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = name;
    ::RegisterClassA(&window_class);  // a second thread's attempt fails harmlessly
}

}  // namespace

RECT centred_window_rect(int client_width, int client_height, DWORD style, DWORD ex_style) {
    RECT outer{0, 0, client_width, client_height};
    ::AdjustWindowRectEx(&outer, style, FALSE, ex_style);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    // E.g. a 400-wide window on a 1920-wide screen gets left 760.
    const int left = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    return {left, top, left + width, top + height};
}

HWND create_dialog_window(const char* class_name, WNDPROC procedure, const char* title, DWORD style, int client_width,
                          int client_height, void* self) {
    register_class(class_name, procedure);
    // WS_EX_CONTROLPARENT lets Tab move into the controls inside panels.
    constexpr DWORD ex_style = WS_EX_TOPMOST | WS_EX_CONTROLPARENT;
    // The window starts at its 96-dpi size; set_dialog_dpi below resizes it for its monitor and
    // keeps its centre.
    const RECT place = centred_window_rect(client_width, client_height, style, ex_style);
    const HWND window =
        ::CreateWindowExA(ex_style, class_name, title, style, place.left, place.top, place.right - place.left,
                          place.bottom - place.top, nullptr, nullptr, ::GetModuleHandleA(nullptr), self);
    if (window == nullptr) return nullptr;
    // Must come before set_dialog_dpi, which skips the resize when no inner size is stored.
    remember_client_size(window, client_width, client_height);
    set_dialog_dpi(window, ::GetDpiForWindow(window));
    ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::ShowWindow(window, SW_SHOW);
    ::SetForegroundWindow(window);
    return window;
}

void* window_self(HWND window, UINT message, LPARAM lparam) {
    // Only WM_NCCREATE carries the creation data here; before it arrives, the user data still
    // reads as null.
    if (message == WM_NCCREATE) {
        void* self = reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams;
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        return self;
    }
    return reinterpret_cast<void*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
}

HWND add_control(HWND parent, const char* window_class, const char* text, DWORD style, DWORD ex_style, int x, int y,
                 int width, int height, int id) {
    // The dpi comes from the top-level dialog, so controls inside panels scale with it; before
    // set_dialog_dpi it is 96.
    const UINT dpi = dialog_dpi(::GetAncestor(parent, GA_ROOT));
    const HWND control =
        ::CreateWindowExA(ex_style, window_class, text, WS_CHILD | WS_VISIBLE | style, scaled(x, dpi), scaled(y, dpi),
                          scaled(width, dpi), scaled(height, dpi), parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleA(nullptr), nullptr);
    if (control == nullptr) return nullptr;
    // Places are stored unscaled, so a later dpi change starts again from the 96-dpi layout rather
    // than from rounded pixels.
    remember_place(control, x, y, width, height);
    place_control(control, dpi);
    return control;
}

HWND add_combo_box(HWND parent, DWORD style, int x, int y, int width, int height, int list_height, int id) {
    // The window's height covers the closed part plus the dropped list.
    const HWND box = add_control(parent, "COMBOBOX", "", style, 0, x, y, width, height + list_height, id);
    if (box == nullptr) return nullptr;
    // Stored again to add the closed height, then placed once more so the closed part takes it.
    remember_place(box, x, y, width, height + list_height, height);
    place_control(box, dialog_dpi(::GetAncestor(parent, GA_ROOT)));
    return box;
}

HWND add_panel(HWND parent, int x, int y, int width, int height, int id) {
    register_class(panel_class, panel_procedure);
    return add_control(parent, panel_class, "", WS_BORDER, WS_EX_CONTROLPARENT, x, y, width, height, id);
}

LRESULT dialog_default_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    constexpr const char* focus_property = "PendoluxFocus";
    if (message == WM_ACTIVATE) {
        // On deactivation the focused child is saved as a property so that activation can restore
        // it.
        if (LOWORD(wparam) == WA_INACTIVE) {
            const HWND focus = ::GetFocus();
            if (focus != nullptr && ::IsChild(window, focus)) ::SetPropA(window, focus_property, focus);
        } else {
            const auto last = static_cast<HWND>(::GetPropA(window, focus_property));
            // The saved window may have been destroyed or may no longer be a child; then focus
            // goes to the first tab stop.
            if (last != nullptr && ::IsWindow(last) && ::IsChild(window, last)) {
                ::SetFocus(last);
            } else {
                focus_first_control(window);
            }
        }
        // Returns 0 without calling DefWindowProcA, so the focus set here stands.
        return 0;
    }
    if (message == WM_DPICHANGED) {
        const auto* suggested = reinterpret_cast<const RECT*>(lparam);
        // Only the corner of the system's suggested rectangle is used; the size is recomputed from
        // the stored inner size.
        const POINT corner{suggested->left, suggested->top};
        set_dialog_dpi(window, HIWORD(wparam), &corner);
        return 0;
    }
    // The saved focus is dropped before the window goes, and the message still reaches
    // DefWindowProcA.
    if (message == WM_DESTROY) ::RemovePropA(window, focus_property);
    return ::DefWindowProcA(window, message, wparam, lparam);
}

void focus_first_control(HWND window) {
    if (const HWND first = ::GetNextDlgTabItem(window, nullptr, FALSE)) ::SetFocus(first);
}

void run_dialog_loop(HWND window) {
    focus_first_control(window);
    MSG message;
    // The loop ends when the dialog is destroyed, or when GetMessageA returns WM_QUIT or an error.
    while (::IsWindow(window) && ::GetMessageA(&message, nullptr, 0, 0) > 0) {
        // IsDialogMessageA handles Tab, arrow and default-button keys, so messages it takes are
        // not dispatched again.
        if (::IsDialogMessageA(window, &message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

}  // namespace pendolux::wingui
