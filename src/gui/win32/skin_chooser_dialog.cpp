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

using skin_dialog_text::Button;

class SkinChooserDialog {
public:
    SkinChooserDialog() {
        using namespace skin_dialog_text;
        window_ = create_skin_dialog_window("PendoluxSkinChooser", procedure, chooser_title, chooser_width,
                                            chooser_height, this);
        if (window_ == nullptr) return;
        list_ = add_control(window_, "LISTBOX", "",
                            LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
                            chooser_list.x, chooser_list.y, chooser_list.width, chooser_list.height, list_id);
        add_push_buttons(window_, chooser_buttons);
        preview_ = std::make_unique<Preview>(window_, chooser_preview);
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
        const bool clicked = code == BN_CLICKED;
        if (id == list_id) {
            if (code == LBN_SELCHANGE) select();
        } else if (id == button_id(Button::text_color) || id == button_id(Button::result_color)) {
            if (clicked) pick_color(id == button_id(Button::text_color) ? ColorTarget::text : ColorTarget::result);
        } else if (id == button_id(Button::reset)) {
            if (clicked && !chooser_reset(state_)) show_notice(no_skin_notice);
        } else if (id == button_id(Button::apply)) {
            if (clicked) apply();
            return;
        } else if (id == button_id(Button::cancel)) {
            if (clicked) {
                chooser_cancel(state_);
                picture_.reset();
                ::DestroyWindow(window_);
            }
            return;
        } else {
            return;
        }
        after_event();
    }

    void select() {
        const LRESULT index = ::SendMessageA(list_, LB_GETCURSEL, 0, 0);
        if (index == LB_ERR) return;
        std::string entry(
            static_cast<std::size_t>(::SendMessageA(list_, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0)) + 1, '\0');
        entry.resize(static_cast<std::size_t>(
            ::SendMessageA(list_, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(entry.data()))));
        chooser_select(state_, entry, [this](const PictureSource& source) {
            picture_ = skin_picture_for(source);
            return picture_ != nullptr;
        });
    }

    void pick_color(ColorTarget target) {
        pick_skin_color(window_, chooser_color_preset(state_, target),
                        [this, target](std::uint32_t packed) { chooser_color_picked(state_, target, packed); });
    }

    void apply() {
        picture_.reset();
        SkinChooserState& state = state_;
        run_on_main_thread([&state] {
            const auto source = chooser_apply(state, config());
            if (!source) return;
            // Made whole before the swap, so a redraw sees the old picture or the new one.
            replace_skin_picture(skin_picture_for(*source));
            request_face_redraw();
        });
        ::DestroyWindow(window_);
    }

    void after_event() { refresh_preview(state_.has_picture, picture_, *preview_, state_.colors); }

    HWND window_ = nullptr;
    HWND list_ = nullptr;
    std::unique_ptr<Preview> preview_;
    SkinChooserState state_;
    std::shared_ptr<const SkinBitmap> picture_;
};

}  // namespace

void open_skin_chooser() { start_dialog_thread(run_dialog_thread<SkinChooserDialog>); }

}  // namespace pendolux::wingui
