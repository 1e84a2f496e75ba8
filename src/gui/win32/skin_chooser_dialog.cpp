// "Skin laden": the core's chooser rules with a Win32 list, buttons and preview.
#include <memory>
#include <string>

#include "core/config/program_state.h"
#include "core/skins/skin_chooser.h"
#include "gui/win32/dialog_launchers.h"
#include "gui/win32/dialog_thread.h"
#include "gui/win32/dialog_window.h"
#include "gui/win32/main_thread.h"
#include "gui/win32/meter_window.h"
#include "gui/win32/skin_dialog_parts.h"
#include "gui/win32/skin_picture.h"

namespace pendolux::wingui {
namespace {

enum ChooserId : int { list_id = 100, text_color_id, result_color_id, reset_id, apply_id, cancel_id, preview_id };

class SkinChooserDialog {
public:
    SkinChooserDialog() {
        window_ = create_dialog_window("PendoluxSkinChooser", procedure, "Skin laden", skin_dialog_style, 303, 128, this);
        if (window_ == nullptr) return;
        list_ = add_control(window_, "LISTBOX", "", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP,
                            WS_EX_CLIENTEDGE, 0, 2, 100, 124, list_id);
        add_push_button(window_, "Textfarbe", 101, 2, 100, 25, text_color_id);
        add_push_button(window_, "Ergebnisse", 101, 27, 100, 25, result_color_id);
        add_push_button(window_, "Zur\xFC" "cksetzen", 101, 77, 100, 25, reset_id);
        add_push_button(window_, "Anwenden", 101, 102, 100, 25, apply_id);
        add_push_button(window_, "Abbrechen", 203, 102, 100, 25, cancel_id);
        preview_ = std::make_unique<Preview>(window_, 202, 2, preview_id);
        for (const std::string& entry : skin_chooser_entries())
            ::SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    }

    void run() {
        run_dialog_loop(window_);
        // Closed in any way: the record is saved.
        run_on_main_thread([] { chooser_closed(); });
    }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
        auto* self = static_cast<SkinChooserDialog*>(window_self(window, message, lparam));
        if (self == nullptr) return ::DefWindowProcA(window, message, wparam, lparam);
        if (message == WM_COMMAND) {
            self->command(LOWORD(wparam), HIWORD(wparam));
            return 0;
        }
        if (message == WM_CLOSE) {
            ::DestroyWindow(window);
            return 0;
        }
        return dialog_default_procedure(window, message, wparam, lparam);
    }

    void command(int id, int code) {
        switch (id) {
        case list_id:
            if (code == LBN_SELCHANGE) select();
            break;
        case text_color_id:
        case result_color_id:
            if (code == BN_CLICKED) pick_color(id == text_color_id ? ColorTarget::text : ColorTarget::result);
            break;
        case reset_id:
            if (code == BN_CLICKED && !chooser_reset(state_)) show_notice(no_skin_notice);
            break;
        case apply_id:
            if (code == BN_CLICKED) apply();
            return;
        case cancel_id:
            if (code == BN_CLICKED) {
                chooser_cancel(state_);
                picture_.reset();
                ::DestroyWindow(window_);
            }
            return;
        default:
            return;
        }
        after_event();
    }

    void select() {
        const LRESULT index = ::SendMessageA(list_, LB_GETCURSEL, 0, 0);
        if (index == LB_ERR) return;
        std::string entry(static_cast<std::size_t>(::SendMessageA(list_, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0)) + 1, '\0');
        entry.resize(static_cast<std::size_t>(
            ::SendMessageA(list_, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(entry.data()))));
        chooser_select(state_, entry, [this](const PictureSource& source) {
            picture_ = decode_dialog_picture(source);
            return picture_ != nullptr;
        });
    }

    void pick_color(ColorTarget target) {
        const auto preset = chooser_color_preset(state_, target);
        if (!preset) {
            show_notice(no_skin_notice);
            return;
        }
        if (const auto picked = ask_for_color(window_, *preset)) chooser_color_picked(state_, target, *picked);
    }

    void apply() {
        picture_.reset();
        SkinChooserState& state = state_;
        run_on_main_thread([&state] {
            const auto source = chooser_apply(state, config());
            if (!source) return;
            // Made whole before the swap, so a redraw sees the old picture or the new one.
            replace_skin_picture(decode_dialog_picture(*source));
            request_face_redraw();
        });
        ::DestroyWindow(window_);
    }

    void after_event() {
        if (!state_.has_picture) {
            picture_.reset();  // the preview keeps its last drawing
            return;
        }
        if (picture_) preview_->show(*picture_, state_.colors);
    }

    HWND window_ = nullptr;
    HWND list_ = nullptr;
    std::unique_ptr<Preview> preview_;
    SkinChooserState state_;
    std::shared_ptr<const SkinBitmap> picture_;
};

DWORD WINAPI run_skin_chooser(LPVOID) {
    SkinChooserDialog dialog;
    dialog.run();
    return 0;
}

}  // namespace

void open_skin_chooser() { start_dialog_thread(run_skin_chooser); }

}  // namespace pendolux::wingui
