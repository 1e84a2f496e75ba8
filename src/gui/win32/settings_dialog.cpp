/*
 * The settings window, run on its own dialog thread. run_settings_dialog fills a form from the
 * record on the main thread, builds the window and its controls from settings_layout, shows the
 * form and runs the dialog loop. Switching the unit re-reads the form only to toggle which
 * diagonal box shows. Apply reads the whole form once and hands it to apply_settings on the main
 * thread, while the close box hands settings_closed there instead. Each control handle is kept in
 * controls_, indexed by its SettingsControl value.
 */
#include "gui/win32/settings_dialog.h"

#include <string>

#include "core/config/config_file.h"
#include "core/config/program_state.h"
#include "core/settings/settings_texts.h"
#include "gui/win32/dialog_launchers.h"
#include "gui/win32/dialog_thread.h"
#include "gui/win32/dialog_window.h"
#include "gui/win32/main_thread.h"
#include "gui/win32/meter_window.h"

namespace pendolux::wingui {
namespace {

constexpr DWORD window_style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
// The edit part of a box is this high; its list drops up to 350 pixels below.
constexpr int combo_list_height = 350;

std::string text_of(HWND control) {
    // Sized to the length plus one for the terminating zero. It is then trimmed to the count
    // GetWindowTextA reports, so a failed read gives an empty string.
    std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(control)) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool ticked(HWND control) { return ::SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void tick(HWND control, bool on) { ::SendMessageA(control, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }

// N is the preset array's size. Each preset becomes a std::string so that CB_ADDSTRING gets a
// terminated string.
template <std::size_t N>
void fill_combo(HWND box, const std::array<std::string_view, N>& presets) {
    for (const std::string_view item : presets)
        ::SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::string(item).c_str()));
}

}  // namespace

SettingsDialog::SettingsDialog(const SettingsForm& form) {
    window_ = create_dialog_window("PendoluxSettings", procedure, std::string(settings_text::title).c_str(),
                                   window_style, settings_client_width, settings_client_height, this);
    // When the window cannot be created, no controls are made or filled.
    if (window_ == nullptr) return;
    create_controls();
    show_form(form);
}

void SettingsDialog::create_controls() {
    for (const ControlPlace& place : settings_layout) {
        // The parent frame's handle is looked up among controls already made, so a frame must come
        // earlier in settings_layout than the controls inside it. Controls outside both frames are
        // children of the dialog window.
        const HWND parent = place.parent == ControlParent::options_frame   ? control(SettingsControl::options_frame)
                            : place.parent == ControlParent::monitor_frame ? control(SettingsControl::monitor_frame)
                                                                           : window_;
        const int id = control_id(place.control);
        auto add = [&](const char* window_class, std::string_view text, DWORD style) {
            return add_control(parent, window_class, std::string(text).c_str(), style, 0, place.x, place.y, place.width,
                               place.height, id);
        };
        constexpr DWORD check_box = BS_AUTOCHECKBOX | WS_TABSTOP;
        constexpr DWORD combo_box = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
        HWND made = nullptr;
        switch (place.control) {
        case SettingsControl::options_frame:
        case SettingsControl::monitor_frame:
            made = add_panel(parent, place.x, place.y, place.width, place.height, id);
            break;
        case SettingsControl::always_on_top_box:
            // WS_GROUP starts a new group at the first check box, ending any group before it.
            made = add("BUTTON", settings_text::always_on_top, check_box | WS_GROUP);
            break;
        case SettingsControl::autostart_box: made = add("BUTTON", settings_text::autostart, check_box); break;
        case SettingsControl::logging_box: made = add("BUTTON", settings_text::logging, check_box); break;
        case SettingsControl::explanation_label: made = add("STATIC", settings_text::explanation, SS_LEFT); break;
        case SettingsControl::inches_option:
            // WS_GROUP here starts the group the two auto radio buttons share, so ticking one
            // unticks the other.
            made = add("BUTTON", settings_text::in_inches, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP);
            break;
        case SettingsControl::centimetres_option:
            made = add("BUTTON", settings_text::in_centimetres, BS_AUTORADIOBUTTON);
            break;
        // A label closes the option buttons' group.
        case SettingsControl::diagonal_label: made = add("STATIC", settings_text::diagonal, SS_LEFT | WS_GROUP); break;
        case SettingsControl::inch_box:
            // The given height is for the edit part; combo_list_height gives the drop-down list
            // its room.
            made = add_combo_box(parent, combo_box, place.x, place.y, place.width, place.height, combo_list_height, id);
            fill_combo(made, settings_text::inch_presets);
            break;
        case SettingsControl::centimetre_box:
            made = add_combo_box(parent, combo_box, place.x, place.y, place.width, place.height, combo_list_height, id);
            fill_combo(made, settings_text::centimetre_presets);
            break;
        case SettingsControl::unit_label: made = add("STATIC", settings_text::unit_inches, SS_LEFT); break;
        case SettingsControl::aspect_label: made = add("STATIC", settings_text::aspect, SS_LEFT); break;
        case SettingsControl::aspect_box:
            made = add_combo_box(parent, combo_box, place.x, place.y, place.width, place.height, combo_list_height, id);
            fill_combo(made, settings_text::aspect_presets);
            break;
        case SettingsControl::apply_button:
            made = add("BUTTON", settings_text::apply, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP);
            break;
        }
        // Stored at the control's enum index, where later lookups of the handle find it.
        controls_[static_cast<std::size_t>(place.control)] = made;
    }
}

void SettingsDialog::show_form(const SettingsForm& form) {
    tick(control(SettingsControl::always_on_top_box), form.always_on_top);
    tick(control(SettingsControl::autostart_box), form.autostart);
    tick(control(SettingsControl::logging_box), form.logging);
    // Exactly one of the two option buttons ends up ticked.
    tick(control(SettingsControl::inches_option), form.unit == DiagonalUnit::inches);
    tick(control(SettingsControl::centimetres_option), form.unit == DiagonalUnit::centimetres);
    ::SetWindowTextA(control(SettingsControl::inch_box), form.inch_text.c_str());
    ::SetWindowTextA(control(SettingsControl::centimetre_box), form.centimetre_text.c_str());
    ::SetWindowTextA(control(SettingsControl::aspect_box), form.aspect_text.c_str());
    // Runs after the texts are set, so only visibility and the label change here.
    show_unit(form);
}

void SettingsDialog::show_unit(const SettingsForm& form) {
    // Only which box shows and the label change; both texts stay as typed.
    ::ShowWindow(control(SettingsControl::inch_box), form.inch_box_visible ? SW_SHOW : SW_HIDE);
    ::ShowWindow(control(SettingsControl::centimetre_box), form.inch_box_visible ? SW_HIDE : SW_SHOW);
    ::SetWindowTextA(control(SettingsControl::unit_label), std::string(form.unit_label).c_str());
}

SettingsForm SettingsDialog::read_form() const {
    SettingsForm form;
    form.always_on_top = ticked(control(SettingsControl::always_on_top_box));
    form.autostart = ticked(control(SettingsControl::autostart_box));
    form.logging = ticked(control(SettingsControl::logging_box));
    // The unit is decided by the inches button alone; anything else counts as centimetres.
    select_diagonal_unit(
        form, ticked(control(SettingsControl::inches_option)) ? DiagonalUnit::inches : DiagonalUnit::centimetres);
    form.inch_text = text_of(control(SettingsControl::inch_box));
    form.centimetre_text = text_of(control(SettingsControl::centimetre_box));
    form.aspect_text = text_of(control(SettingsControl::aspect_box));
    return form;
}

LRESULT CALLBACK SettingsDialog::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // window_self gives the dialog object for this window. Until it gives one, messages get only
    // default handling.
    auto* self = static_cast<SettingsDialog*>(window_self(window, message, lparam));
    if (self == nullptr) return ::DefWindowProcA(window, message, wparam, lparam);
    // window_ is set at WM_NCCREATE, before CreateWindowEx returns in the constructor, so handle
    // already has it during creation messages.
    if (message == WM_NCCREATE) self->window_ = window;
    return self->handle(message, wparam, lparam);
}

LRESULT SettingsDialog::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) {
        const int id = LOWORD(wparam);
        // applied_ makes Apply act only once, even when it is clicked again before the window
        // goes.
        if (id == control_id(SettingsControl::apply_button) && !applied_) {
            applied_ = true;
            const SettingsForm form = read_form();
            // Capturing form by reference works because run_on_main_thread returns only after the
            // work has run. apply_meter_topmost runs on the main thread as well.
            run_on_main_thread([&form] { apply_settings(form, [] { apply_meter_topmost(); }); });
            ::DestroyWindow(window_);
            return 0;
        }
        if (id == control_id(SettingsControl::inches_option) || id == control_id(SettingsControl::centimetres_option)) {
            // The form is read here only to pick the visible box and label; nothing is applied.
            show_unit(read_form());
            return 0;
        }
    }
    if (message == WM_CLOSE) {
        // The close box applies nothing; the record is saved as it is.
        run_on_main_thread(settings_closed);
        ::DestroyWindow(window_);
        return 0;
    }
    return dialog_default_procedure(window_, message, wparam, lparam);
}

void SettingsDialog::run() { run_dialog_loop(window_); }

DWORD WINAPI run_settings_dialog(LPVOID) {
    SettingsForm form;
    // The record is read on the main thread; this thread waits until the form is filled.
    run_on_main_thread([&form] { form = fill_settings_form(config()); });
    // The dialog lives on this thread's stack for as long as its loop runs.
    SettingsDialog dialog(form);
    dialog.run();
    return 0;
}

// Each call starts a new dialog thread.
void open_settings_dialog() { start_dialog_thread(run_settings_dialog); }

}  // namespace pendolux::wingui
