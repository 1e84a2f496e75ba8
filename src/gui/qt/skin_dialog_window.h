#pragma once
// Window pieces both skin dialogs share: the fixed, centred, topmost window,
// its push buttons, the preview, and the window-modal boxes and dialogs that
// block only their own dialog.
#include <QImage>
#include <QPushButton>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/skins/skin_dialog_common.h"
#include "core/skins/skin_dialog_texts.h"
#include "gui/qt/text_encoding.h"

class QLabel;
class QWidget;

namespace pendolux::gui {

// A fixed-size top-level window with title, close and minimise boxes, kept on
// top; centred on the primary screen when it is shown.
void set_up_skin_dialog_window(QWidget* window, const QString& title, int inner_width, int inner_height);
void show_centred(QWidget* window);

QPushButton* add_push_button(QWidget* window, const QString& caption, int x, int y, int width, int height);
// The buttons of a table, in its order; calls clicked(which) when one is pressed.
template <std::size_t N>
void add_push_buttons(QWidget* window, const std::array<skin_dialog_text::ButtonPlace, N>& buttons,
                      const std::function<void(skin_dialog_text::Button)>& clicked);
// A picture control showing one image at its natural size, empty at first.
QLabel* add_preview_control(QWidget* window, int x, int y);

// A colour button of either dialog: the no-skin notice when there is no
// preset (no dialog picture), otherwise the colour dialog; picked() gets the
// packed colour the user confirms.
void pick_skin_color(QWidget* window, std::optional<std::uint32_t> preset, std::function<void(std::uint32_t)> picked);

// After every event of either dialog: the preview shows the skin being
// edited while there is a dialog picture; without one the decoded picture is
// dropped and the preview keeps its last drawing.
void after_skin_dialog_event(QLabel* preview, QImage& preview_image, std::shared_ptr<const QImage>& picture,
                             bool has_picture, const WorkingColors& colors);

// Draws the face of the skin being edited with the sample values into
// preview_image and hands it to the preview control.
void show_preview(QLabel* preview, QImage& preview_image, const QImage& picture, const WorkingColors& colors);

// An OK box window-modal to window; after() runs once it is closed.
void show_notice(QWidget* window, const Notice& notice, std::function<void()> after = {});

// The colour dialog, window-modal to window, starting at the packed colour;
// picked() gets the packed colour when the user confirms.
void ask_for_color(QWidget* window, std::uint32_t preset, std::function<void(std::uint32_t)> picked);

enum class FileDialogKind { open, save };
// An open or save dialog, window-modal to window: no overwrite question, no
// extension of its own. chosen() gets the full path in the platform's bytes,
// or the empty text when cancelled. The user sees the filter's label; its
// patterns decide what is offered.
void ask_for_file(QWidget* window, FileDialogKind kind, const QString& title,
                  const skin_dialog_text::FileFilter& filter, std::function<void(const std::string&)> chosen);

template <std::size_t N>
void add_push_buttons(QWidget* window, const std::array<skin_dialog_text::ButtonPlace, N>& buttons,
                      const std::function<void(skin_dialog_text::Button)>& clicked) {
    for (const auto& [button, caption, place] : buttons) {
        QPushButton* added = add_push_button(window, from_cp1252(caption), place.x, place.y, place.width, place.height);
        QObject::connect(added, &QPushButton::clicked, window, [clicked, which = button] { clicked(which); });
    }
}

}  // namespace pendolux::gui
