/*
 * Lets the user open a picture, set its text and result colours on a preview, and save the result
 * as a skin file. The skin being made lives in state_ and is changed only through the creator_
 * functions; the dialog loads the picture file into picture_, shows notices and closes itself.
 * Each change ends in after_event, which redraws the preview, or drops the picture when the state
 * has none.
 */
#include "gui/qt/skin_creator_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "gui/qt/dialog_launchers.h"
#include "gui/qt/face_drawing.h"
#include "gui/qt/picture_loader.h"
#include "gui/qt/skin_dialog_window.h"

namespace pendolux::gui {

SkinCreatorDialog::SkinCreatorDialog() {
    using namespace skin_dialog_text;
    set_up_skin_dialog_window(this, from_cp1252(creator_title), creator_width, creator_height);
    add_push_buttons(this, creator_buttons, [this](Button button) {
        switch (button) {
        case Button::open_picture: open_picture(); break;
        case Button::text_color: pick_color(ColorTarget::text); break;
        case Button::result_color: pick_color(ColorTarget::result); break;
        case Button::reset: reset(); break;
        case Button::save: save(); break;
        case Button::cancel: cancel(); break;
        default: break;
        }
    });
    preview_ = add_preview_control(this, creator_preview.x, creator_preview.y);
    preview_image_ = make_face_image();
}

void SkinCreatorDialog::open_picture() {
    ask_for_file(
        this, FileDialogKind::open, from_cp1252(skin_dialog_text::open_picture_title),
        skin_dialog_text::open_picture_filter, [this](const std::string& path) {
            // creator_open_picture gets a loader: it keeps the loaded picture in picture_ and
            // returns its size so the state can judge it, or nullopt when the file does not load.
            const auto outcome = creator_open_picture(state_, path, [this](const std::string& file) {
                auto picture = load_picture_file(file);
                picture_ = picture ? std::make_shared<const QImage>(std::move(*picture)) : nullptr;
                return picture_ ? std::optional(PictureSize{picture_->width(), picture_->height()}) : std::nullopt;
            });
            // Only a refused picture gets a notice; the other outcomes go straight to the preview
            // update.
            if (outcome == OpenPictureOutcome::refused) show_notice(this, wrong_picture_size_notice);
            after_event();
        });
}

void SkinCreatorDialog::pick_color(ColorTarget target) {
    pick_skin_color(this, creator_color_preset(state_, target), [this, target](std::uint32_t packed) {
        creator_color_picked(state_, target, packed);
        after_event();
    });
}

void SkinCreatorDialog::reset() {
    switch (creator_reset(state_)) {
    case CreatorResetOutcome::refused: show_notice(this, no_skin_notice); break;
    // The label is cleared here, because after_event only drops picture_ when the state has no
    // picture and draws nothing.
    case CreatorResetOutcome::cleared: preview_->clear(); break;
    case CreatorResetOutcome::nothing: break;
    }
    after_event();
}

void SkinCreatorDialog::save() {
    ask_for_file(this, FileDialogKind::save, from_cp1252(skin_dialog_text::save_title), skin_dialog_text::save_filter,
                 [this](const std::string& path) {
                     // After a failed save the window closes only once the notice is dismissed,
                     // because the close runs as the notice's after callback.
                     if (creator_save(state_, path) == SaveOutcome::failed) {
                         show_notice(this, save_failed_notice, [this] { close(); });
                         return;
                     }
                     close();
                 });
}

void SkinCreatorDialog::cancel() {
    creator_cancel(state_);
    close();
}

void SkinCreatorDialog::after_event() {
    after_skin_dialog_event(preview_, preview_image_, picture_, state_.has_picture, state_.colors);
}

void open_skin_creator() { show_centred(new SkinCreatorDialog()); }

}  // namespace pendolux::gui
