/*
 * Shared window pieces for the two skin dialogs: window set-up, centring, buttons, the preview
 * label and its drawing, notices, and colour and file pickers. Each picker and notice opens
 * window-modal with open() and deletes itself on close, so the caller returns at once and the
 * answer comes later through a callback. That callback is connected with the owner window as
 * context, so it is dropped if the window goes first. Colours are packed 32-bit values with red in
 * the low byte, then green, then blue.
 */
#include "gui/qt/skin_dialog_window.h"

#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "core/display/value_text.h"
#include "gui/qt/dialog_font.h"
#include "gui/qt/face_drawing.h"
#include "gui/qt/text_encoding.h"

namespace pendolux::gui {
namespace {

void centre_on_primary_screen(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->geometry();
    const QSize outer = window->frameGeometry().size();
    // Centres the outer frame, not the client area; for example, a 1920 x 1080 screen at 0,0 and a
    // 400 x 300 frame give 760,390.
    window->move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

}  // namespace

void set_up_skin_dialog_window(QWidget* window, const QString& title, int inner_width, int inner_height) {
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    window->setWindowTitle(title);
    window->setFont(dialog_font());
    // A fixed size makes the inner size exact and stops the user resizing the window.
    window->setFixedSize(inner_width, inner_height);
    window->setAttribute(Qt::WA_DeleteOnClose);
}

void show_centred(QWidget* window) {
    centre_on_primary_screen(window);
    window->show();
    // The frame is known only once the window manager has framed the window.
    QTimer::singleShot(100, window, [window] { centre_on_primary_screen(window); });
}

QPushButton* add_push_button(QWidget* window, const QString& caption, int x, int y, int width, int height) {
    auto* button = new QPushButton(caption, window);
    button->setGeometry(x, y, width, height);
    button->setAutoDefault(false);
    return button;
}

QLabel* add_preview_control(QWidget* window, int x, int y) {
    auto* preview = new QLabel(window);
    // The label is exactly one picture side in each direction and shows the image unscaled from
    // its top-left corner.
    preview->setGeometry(x, y, skin_picture_side, skin_picture_side);
    preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    preview->setScaledContents(false);
    return preview;
}

void show_preview(QLabel* preview, QImage& preview_image, const QImage& picture, const WorkingColors& colors) {
    // The sample texts are drawn into preview_image each time in the working colours, then copied
    // to the label as a pixmap.
    draw_face(preview_image, &picture, colors.text, colors.result, sample_distance_text, sample_clicks_text,
              sample_keystrokes_text);
    preview->setPixmap(QPixmap::fromImage(preview_image));
}

void pick_skin_color(QWidget* window, std::optional<std::uint32_t> preset, std::function<void(std::uint32_t)> picked) {
    // No preset means there is no picture to colour, so a notice is shown instead of the colour
    // dialog.
    if (!preset) {
        show_notice(window, no_skin_notice);
        return;
    }
    ask_for_color(window, *preset, std::move(picked));
}

void after_skin_dialog_event(QLabel* preview, QImage& preview_image, std::shared_ptr<const QImage>& picture,
                             bool has_picture, const WorkingColors& colors) {
    // Without a picture in the state, the held picture is released and the preview is left as it
    // is; a state with a picture but a null picture_ draws nothing.
    if (!has_picture) {
        picture.reset();
        return;
    }
    if (picture) show_preview(preview, preview_image, *picture, colors);
}

void show_notice(QWidget* window, const Notice& notice, std::function<void()> after) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, from_cp1252(notice.title), from_cp1252(notice.text),
                                QMessageBox::Ok, window);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // after runs once the notice is finished; with the window as context it does not run after the
    // window is gone.
    if (after) QObject::connect(box, &QMessageBox::finished, window, [after = std::move(after)] { after(); });
    box->open();
}

void ask_for_color(QWidget* window, std::uint32_t preset, std::function<void(std::uint32_t)> picked) {
    // For example, preset 0x00336699 gives red 0x99, green 0x66 and blue 0x33; bits above the
    // third byte are ignored.
    const QColor start(static_cast<int>(preset & 0xFF), static_cast<int>((preset >> 8) & 0xFF),
                       static_cast<int>((preset >> 16) & 0xFF));
    auto* dialog = new QColorDialog(start, window);
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QColorDialog::colorSelected, window, [picked = std::move(picked)](const QColor& color) {
        const auto rgb = color.toRgb();
        // Packed in the same layout as the preset, so a colour that is picked and shown again
        // comes back unchanged.
        picked(static_cast<std::uint32_t>(rgb.red()) | static_cast<std::uint32_t>(rgb.green()) << 8 |
               static_cast<std::uint32_t>(rgb.blue()) << 16);
    });
    dialog->open();
}

void ask_for_file(QWidget* window, FileDialogKind kind, const QString& title,
                  const skin_dialog_text::FileFilter& filter, std::function<void(const std::string&)> chosen) {
    // The toolkit reads the patterns from the last parentheses and, with the
    // details hidden, shows what stands before them: the label alone.
    QString patterns = from_cp1252(filter.patterns);
    // The filter's patterns are separated by spaces, so "*.bmp;*.png" becomes "*.bmp *.png".
    patterns.replace(u';', u' ');
    auto* dialog = new QFileDialog(window, title, QString(), from_cp1252(filter.label) + " (" + patterns + ")");
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    // Without an overwrite question, an existing file chosen for saving is passed on as it is.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    if (kind == FileDialogKind::save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::finished, window, [dialog, chosen = std::move(chosen)](int result) {
        const QStringList files = dialog->selectedFiles();
        const bool accepted = result == QDialog::Accepted && !files.isEmpty();
        // A cancel, or an accept with no file, calls chosen with an empty string, so the caller
        // hears of every outcome.
        chosen(accepted ? QFile::encodeName(files.first()).toStdString() : std::string());
    });
    dialog->open();
}

}  // namespace pendolux::gui
