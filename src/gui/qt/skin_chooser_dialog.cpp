/*
 * Lets the user pick a skin from a list, preview it with the working colours and apply it to the
 * meter. Each list entry keeps its name's raw file-system bytes; selecting one passes them to
 * chooser_select, which keeps the choice in state_ and loads the picture through a callback into
 * picture_. Every change ends in after_event, which redraws the preview from state_ and picture_,
 * or drops the picture when the state has none. Apply replaces the meter's skin picture and asks
 * for a face redraw. Every way of closing the window calls chooser_closed.
 */
#include "gui/qt/skin_chooser_dialog.h"

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/config/program_state.h"
#include "gui/qt/dialog_launchers.h"
#include "gui/qt/face_drawing.h"
#include "gui/qt/meter_access.h"
#include "gui/qt/picture_loader.h"
#include "gui/qt/skin_dialog_window.h"
#include "gui/qt/skin_picture.h"

namespace pendolux::gui {
namespace {

// The text shown is decoded from the name, so lookups use the raw bytes kept under this role
// instead.
constexpr int entry_bytes_role = Qt::UserRole;

}  // namespace

SkinChooserDialog::SkinChooserDialog() {
    using namespace skin_dialog_text;
    set_up_skin_dialog_window(this, from_cp1252(chooser_title), chooser_width, chooser_height);

    list_ = new QListWidget(this);
    list_->setGeometry(chooser_list.x, chooser_list.y, chooser_list.width, chooser_list.height);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSortingEnabled(false);
    list_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    add_push_buttons(this, chooser_buttons, [this](Button button) {
        switch (button) {
        case Button::text_color: pick_color(ColorTarget::text); break;
        case Button::result_color: pick_color(ColorTarget::result); break;
        case Button::reset: reset_colors(); break;
        case Button::apply: apply(); break;
        case Button::cancel: cancel(); break;
        default: break;
        }
    });
    preview_ = add_preview_control(this, chooser_preview.x, chooser_preview.y);
    // preview_image_ is the face image that each preview redraw paints into again.
    preview_image_ = make_face_image();

    for (const std::string& entry : skin_chooser_entries()) {
        const QByteArray bytes = QByteArray::fromStdString(entry);
        auto* item = new QListWidgetItem(QFile::decodeName(bytes), list_);
        item->setData(entry_bytes_role, bytes);  // the name as the file system spells it
    }

    // Selection, not the current row: focusing the list makes its first entry
    // current without anyone choosing it.
    connect(list_, &QListWidget::itemSelectionChanged, this, &SkinChooserDialog::selection_changed);
}

void SkinChooserDialog::selection_changed() {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) return;
    const QListWidgetItem* item = selected.first();
    // The bytes as stored, not the shown text, so a name the decoding cannot show exactly still
    // reaches its file.
    const QByteArray entry = item->data(entry_bytes_role).toByteArray();
    chooser_select(state_, std::string_view(entry.constData(), static_cast<std::size_t>(entry.size())),
                   [this](const PictureSource& source) {
                       // The callback's answer tells chooser_select whether the picture could be
                       // made; when the load fails, picture_ is null.
                       picture_ = skin_picture_for(source);
                       return picture_ != nullptr;
                   });
    after_event();
}

void SkinChooserDialog::pick_color(ColorTarget target) {
    pick_skin_color(this, chooser_color_preset(state_, target), [this, target](std::uint32_t packed) {
        chooser_color_picked(state_, target, packed);
        after_event();
    });
}

void SkinChooserDialog::reset_colors() {
    if (!chooser_reset(state_)) show_notice(this, no_skin_notice);
    after_event();
}

void SkinChooserDialog::apply() {
    // With no source back from chooser_apply, nothing on the meter changes and the window just
    // closes.
    if (const auto source = chooser_apply(state_, config())) {
        // The dialog's own picture is dropped; the meter gets a picture of its own, made from the
        // source.
        picture_.reset();
        // Made whole before the swap, so a redraw sees either the old picture or the new one.
        replace_skin_picture(skin_picture_for(*source));
        request_face_redraw();
    }
    close();
}

void SkinChooserDialog::cancel() {
    chooser_cancel(state_);
    close();
}

void SkinChooserDialog::closeEvent(QCloseEvent* event) {
    // Runs after apply, after cancel and for the close box alike, since each of them ends in
    // close().
    chooser_closed();
    event->accept();
}

void SkinChooserDialog::after_event() {
    after_skin_dialog_event(preview_, preview_image_, picture_, state_.has_picture, state_.colors);
}

void open_skin_chooser() { show_centred(new SkinChooserDialog()); }

}  // namespace pendolux::gui
