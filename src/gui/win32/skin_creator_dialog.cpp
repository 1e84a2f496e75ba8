// "Skin erstellen": the core's creator rules with Win32 buttons, preview and
// the system's file and colour dialogs.
#include <memory>
#include <string>

#include "core/skins/skin_creator.h"
#include "gui/win32/dialog_launchers.h"
#include "gui/win32/dialog_thread.h"
#include "gui/win32/dialog_window.h"
#include "gui/win32/picture_loader.h"
#include "gui/win32/skin_dialog_parts.h"

namespace pendolux::wingui {
namespace {

using skin_dialog_text::Button;

class SkinCreatorDialog {
public:
    SkinCreatorDialog() {
        using namespace skin_dialog_text;
        window_ = create_skin_dialog_window("PendoluxSkinCreator", procedure, creator_title, creator_width,
                                            creator_height, this);
        if (window_ == nullptr) return;
        add_push_buttons(window_, creator_buttons);
        preview_ = std::make_unique<Preview>(window_, creator_preview);
    }

    void run() { run_dialog_loop(window_); }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
        auto* self = static_cast<SkinCreatorDialog*>(window_self(window, message, lparam));
        if (self == nullptr) return ::DefWindowProcA(window, message, wparam, lparam);
        if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) {
            self->clicked(LOWORD(wparam));
            return 0;
        }
        if (message == WM_CLOSE) {
            ::DestroyWindow(window);
            return 0;
        }
        return dialog_default_procedure(window, message, wparam, lparam);
    }

    void clicked(int id) {
        if (id == button_id(Button::open_picture)) {
            open_picture();
        } else if (id == button_id(Button::text_color)) {
            pick_color(ColorTarget::text);
        } else if (id == button_id(Button::result_color)) {
            pick_color(ColorTarget::result);
        } else if (id == button_id(Button::reset)) {
            switch (creator_reset(state_)) {
            case CreatorResetOutcome::refused: show_notice(no_skin_notice); break;
            case CreatorResetOutcome::cleared: preview_->clear(); break;
            case CreatorResetOutcome::nothing: break;
            }
        } else if (id == button_id(Button::save)) {
            save();
            return;
        } else if (id == button_id(Button::cancel)) {
            creator_cancel(state_);
            picture_.reset();
            ::DestroyWindow(window_);
            return;
        } else {
            return;
        }
        after_event();
    }

    void open_picture() {
        const std::string path = ask_for_file(window_, FileDialogKind::open, skin_dialog_text::open_picture_title,
                                              skin_dialog_text::open_picture_filter);
        const auto outcome = creator_open_picture(state_, path, [this](const std::string& file) {
            const auto picture = load_picture_file(file);
            picture_ = picture ? to_skin_bitmap(*picture) : nullptr;
            return picture ? std::optional(PictureSize{picture->width, picture->height}) : std::nullopt;
        });
        if (outcome == OpenPictureOutcome::refused) show_notice(wrong_picture_size_notice);
    }

    void pick_color(ColorTarget target) {
        pick_skin_color(window_, creator_color_preset(state_, target),
                        [this, target](std::uint32_t packed) { creator_color_picked(state_, target, packed); });
    }

    void save() {
        const std::string path =
            ask_for_file(window_, FileDialogKind::save, skin_dialog_text::save_title, skin_dialog_text::save_filter);
        if (creator_save(state_, path) == SaveOutcome::failed) show_notice(save_failed_notice);
        ::DestroyWindow(window_);
    }

    void after_event() { refresh_preview(state_.has_picture, picture_, *preview_, state_.colors); }

    HWND window_ = nullptr;
    std::unique_ptr<Preview> preview_;
    SkinCreatorState state_;
    std::shared_ptr<const SkinBitmap> picture_;
};

}  // namespace

void open_skin_creator() { start_dialog_thread(run_dialog_thread<SkinCreatorDialog>); }

}  // namespace pendolux::wingui
