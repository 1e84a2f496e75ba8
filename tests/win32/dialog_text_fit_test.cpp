// Every text of every dialog fits its control at the usual display scalings:
// the dialogs are laid out again for each dpi as when a window moves to a
// monitor of that dpi, and each caption is measured in the control's font.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/config_record.h"
#include "core/config/program_state.h"
#include "core/settings/settings_layout.h"
#include "gui/win32/dialog_launchers.h"
#include "gui/win32/dialog_scale.h"
#include "gui/win32/settings_dialog.h"

namespace pendolux::wingui {
namespace {

constexpr UINT dpis[] = {96, 120, 144, 192};

std::string text_of(HWND window) {
    std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string class_of(HWND window) {
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

// The part of the control its parent shows, in the control's coordinates.
SIZE visible_size(HWND control) {
    RECT own{};
    ::GetWindowRect(control, &own);
    RECT parent{};
    ::GetClientRect(::GetParent(control), &parent);
    ::MapWindowPoints(::GetParent(control), nullptr, reinterpret_cast<POINT*>(&parent), 2);
    RECT shown{};
    ::IntersectRect(&shown, &own, &parent);
    return {shown.right - shown.left, shown.bottom - shown.top};
}

struct Measured {
    SIZE line;     // the text on one line
    SIZE wrapped;  // the text broken into lines as the control breaks it: widest line, all lines
};

Measured measure(HWND control, const std::string& text) {
    RECT own{};
    ::GetClientRect(control, &own);
    const HDC dc = ::GetDC(control);
    const auto font = reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0));
    const HGDIOBJ previous = ::SelectObject(dc, font != nullptr ? font : ::GetStockObject(SYSTEM_FONT));
    Measured measured{};
    ::GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &measured.line);
    RECT wrapped{0, 0, own.right, 0};
    ::DrawTextA(dc, text.data(), static_cast<int>(text.size()), &wrapped,
                DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    measured.wrapped = {wrapped.right - wrapped.left, wrapped.bottom - wrapped.top};
    ::SelectObject(dc, previous);
    ::ReleaseDC(control, dc);
    return measured;
}

BOOL CALLBACK collect(HWND child, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

// Checks each captioned button and label of the dialog at dpi; returns how many.
int expect_texts_fit(HWND dialog, UINT dpi) {
    std::vector<HWND> controls;
    ::EnumChildWindows(dialog, collect, reinterpret_cast<LPARAM>(&controls));
    int checked = 0;
    for (const HWND control : controls) {
        const std::string text = text_of(control);
        const std::string window_class = class_of(control);
        if (text.empty() || (window_class != "Button" && window_class != "Static")) continue;
        SCOPED_TRACE(text + " at " + std::to_string(dpi) + " dpi");
        const SIZE room = visible_size(control);
        const LONG style = ::GetWindowLongA(control, GWL_STYLE);
        const Measured measured = measure(control, text);
        if (window_class == "Static") {
            // A label breaks its text into lines, each shown whole.
            EXPECT_LE(measured.wrapped.cx, room.cx);
            EXPECT_LE(measured.wrapped.cy, room.cy);
        } else if ((style & BS_TYPEMASK) == BS_PUSHBUTTON || (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            // The caption inside the button's frame and focus rectangle.
            EXPECT_LE(measured.line.cx + scaled(6, dpi), room.cx);
            EXPECT_LE(measured.line.cy + scaled(4, dpi), room.cy);
        } else {
            // Check box and option button: the box, a gap and the caption.
            EXPECT_LE(::GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi) + scaled(4, dpi) + measured.line.cx, room.cx);
            EXPECT_LE(measured.line.cy, room.cy);
        }
        ++checked;
    }
    return checked;
}

// Lays the dialog out for dpi the way a move to another monitor does.
void change_dpi(HWND dialog, UINT dpi) {
    RECT suggested{};
    ::GetWindowRect(dialog, &suggested);
    ::SendMessageA(dialog, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

void expect_fits_at_every_dpi(HWND dialog, int client_width, int client_height) {
    for (const UINT dpi : dpis) {
        change_dpi(dialog, dpi);
        RECT client{};
        ::GetClientRect(dialog, &client);
        EXPECT_EQ(client.right, scaled(client_width, dpi)) << dpi;
        EXPECT_EQ(client.bottom, scaled(client_height, dpi)) << dpi;
        EXPECT_GE(expect_texts_fit(dialog, dpi), 3) << dpi;
    }
    change_dpi(dialog, design_dpi);
}

HWND wait_for_window(const char* title) {
    for (int i = 0; i < 100; ++i) {
        if (const HWND window = ::FindWindowA(nullptr, title)) return window;
        ::Sleep(50);
    }
    return nullptr;
}

void close_and_wait(HWND window) {
    ::PostMessageA(window, WM_CLOSE, 0, 0);
    for (int i = 0; i < 100 && ::IsWindow(window); ++i) ::Sleep(50);
}

TEST(DialogTextFit, SettingsDialogAtEveryDpi) {
    ConfigRecord record;
    apply_first_start_defaults(record, 1280, 1024);
    SettingsDialog dialog(fill_settings_form(record));
    ASSERT_NE(dialog.window(), nullptr);
    expect_fits_at_every_dpi(dialog.window(), settings_client_width, settings_client_height);
    // Back at 96 dpi every control is at its place again.
    RECT button{};
    ::GetWindowRect(dialog.control(SettingsControl::apply_button), &button);
    EXPECT_EQ(button.right - button.left, settings_layout.back().width);
    ::DestroyWindow(dialog.window());
}

TEST(DialogTextFit, SkinDialogsAtEveryDpi) {
    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    const std::string program_folder = std::string(folder) + "pendolux-text-fit\\";
    ::CreateDirectoryA(program_folder.c_str(), nullptr);
    set_data_folder(program_folder);
    const struct {
        void (*open)();
        const char* title;
        int width, height;
    } dialogs[] = {
        {open_skin_chooser, "Skin laden", 303, 128},
        {open_skin_creator, "Skin erstellen", 204, 128},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.title);
        dialog.open();
        const HWND window = wait_for_window(dialog.title);
        ASSERT_NE(window, nullptr);
        // The dialog's thread makes its controls right after its window.
        ::Sleep(300);
        expect_fits_at_every_dpi(window, dialog.width, dialog.height);
        close_and_wait(window);
    }
}

}  // namespace
}  // namespace pendolux::wingui
