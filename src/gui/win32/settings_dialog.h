#pragma once
// "Einstellungen": the core's settings form shown with Win32 controls.
#include <windows.h>

#include <array>

#include "core/settings/settings_form.h"
#include "core/settings/settings_layout.h"

namespace pendolux::wingui {

class SettingsDialog {
public:
    // Opens the window with its controls filled from form (on the calling thread).
    explicit SettingsDialog(const SettingsForm& form);
    SettingsDialog(const SettingsDialog&) = delete;
    SettingsDialog& operator=(const SettingsDialog&) = delete;

    HWND window() const { return window_; }
    HWND control(SettingsControl which) const { return controls_[static_cast<std::size_t>(which)]; }
    SettingsForm read_form() const;
    // Runs the dialog until "Anwenden" or the close box ends it.
    void run();

    static int control_id(SettingsControl which) { return first_control_id + static_cast<int>(which); }

private:
    static constexpr int first_control_id = 100;
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void create_controls();
    void show_form(const SettingsForm& form);
    void show_unit(const SettingsForm& form);

    HWND window_ = nullptr;
    std::array<HWND, settings_layout.size()> controls_{};
    bool applied_ = false;
};

// The dialog thread's procedure: argument ignored, returns 0 when the dialog ends.
DWORD WINAPI run_settings_dialog(LPVOID);

}  // namespace pendolux::wingui
