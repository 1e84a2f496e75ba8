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

enum CreatorId : int { open_id = 100, text_color_id, result_color_id, reset_id, save_id, cancel_id, preview_id };

class SkinCreatorDialog {
public:
    SkinCreatorDialog() {
        window_ = create_dialog_window("PendoluxSkinCreator", procedure, "Skin erstellen", skin_dialog_style, 204, 128,
                                       this);
        if (window_ == nullptr) return;
        add_push_button(window_, "Grafik \xF6" "ffnen", 1, 2, 100, 25, open_id);
        add_push_button(window_, "Textfarbe", 1, 27, 100, 25, text_color_id);
        add_push_button(window_, "Ergebnisse", 1, 52, 100, 25, result_color_id);
        add_push_button(window_, "Zur\xFC" "cksetzen", 1, 77, 100, 25, reset_id);
        add_push_button(window_, "Speichern", 1, 102, 100, 25, save_id);
        add_push_button(window_, "Abbrechen", 103, 102, 100, 25, cancel_id);
        preview_ = std::make_unique<Preview>(window_, 102, 2, preview_id);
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
        switch (id) {
        case open_id: open_picture(); break;
        case text_color_id: pick_color(ColorTarget::text); break;
        case result_color_id: pick_color(ColorTarget::result); break;
        case reset_id:
            switch (creator_reset(state_)) {
            case CreatorResetOutcome::refused: show_notice(no_skin_notice); break;
            case CreatorResetOutcome::cleared: preview_->clear(); break;
            case CreatorResetOutcome::nothing: break;
            }
            break;
        case save_id: save(); return;
        case cancel_id:
            creator_cancel(state_);
            picture_.reset();
            ::DestroyWindow(window_);
            return;
        default: return;
        }
        after_event();
    }

    void open_picture() {
        const std::string path =
            ask_for_file(window_, FileDialogKind::open, "Grafik laden", "Hintergrundgrafik (*.png)|*.png;*.bmp");
        const auto outcome = creator_open_picture(state_, path, [this](const std::string& file) {
            const auto picture = load_picture_file(file);
            picture_ = picture ? to_skin_bitmap(*picture) : nullptr;
            return picture ? std::optional(PictureSize{picture->width, picture->height}) : std::nullopt;
        });
        if (outcome == OpenPictureOutcome::refused) show_notice(wrong_picture_size_notice);
    }

    void pick_color(ColorTarget target) {
        const auto preset = creator_color_preset(state_, target);
        if (!preset) {
            show_notice(no_skin_notice);
            return;
        }
        if (const auto picked = ask_for_color(window_, *preset)) creator_color_picked(state_, target, *picked);
    }

    void save() {
        const std::string path = ask_for_file(window_, FileDialogKind::save, "Speichern", "Pendolux Skin (*.pxk)|*.pxk");
        if (creator_save(state_, path) == SaveOutcome::failed) show_notice(save_failed_notice);
        ::DestroyWindow(window_);
    }

    void after_event() {
        if (!state_.has_picture) {
            picture_.reset();
            return;
        }
        if (picture_) preview_->show(*picture_, state_.colors);
    }

    HWND window_ = nullptr;
    std::unique_ptr<Preview> preview_;
    SkinCreatorState state_;
    std::shared_ptr<const SkinBitmap> picture_;
};

DWORD WINAPI run_skin_creator(LPVOID) {
    SkinCreatorDialog dialog;
    dialog.run();
    return 0;
}

}  // namespace

void open_skin_creator() { start_dialog_thread(run_skin_creator); }

}  // namespace pendolux::wingui
