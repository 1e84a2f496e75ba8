/*
 * Shows write-failure notices as message boxes on the GUI thread. show_write_failures registers a
 * listener that may fire on any thread and queues each notice to qApp. There show_notice builds a
 * non-modal, self-deleting, stay-on-top box, and place_clear_of_tile moves it away from the tile
 * position held in config().
 */
#include "gui/qt/write_failure_notice.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QScreen>

#include "core/config/program_state.h"
#include "core/config/write_failures.h"
#include "core/display/face_layout.h"
#include "gui/qt/text_encoding.h"

namespace pendolux::gui {
namespace {

// The tile stays on top of everything: the box is kept on top as well and
// placed where the tile does not cover it.
void place_clear_of_tile(QMessageBox* box) {
    box->adjustSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    // The tile grown by 16 pixels on every side, so a box merely touching it still counts as
    // overlapping.
    const QRect tile = QRect(config().window_x, config().window_y, face_layout::face_size, face_layout::face_size)
                           .adjusted(-16, -16, 16, 16);
    // An outer frame of 8 pixels at the sides and bottom and 32 at the top is assumed; the final
    // move adds the same 8 and 32 back.
    QRect placed(QPoint(0, 0), box->sizeHint().expandedTo(box->size()).grownBy(QMargins(8, 32, 8, 8)));
    placed.moveCenter(area.center());
    // Only a centred box that hits the tile is moved. The spots below, above, right and left are
    // tried in that order, and the first lying wholly in the available area is taken; otherwise
    // the box stays centred.
    if (placed.intersects(tile)) {
        const QPoint beside[] = {{placed.left(), tile.bottom() + 1},
                                 {placed.left(), tile.top() - placed.height()},
                                 {tile.right() + 1, placed.top()},
                                 {tile.left() - placed.width(), placed.top()}};
        for (const QPoint& corner : beside) {
            const QRect candidate(corner, placed.size());
            if (area.contains(candidate)) {
                placed = candidate;
                break;
            }
        }
    }
    box->move(placed.topLeft() + QPoint(8, 32));
}

void show_notice(const WriteFailureNotice& notice) {
    const QString folder = QFile::decodeName(QByteArray::fromStdString(notice.folder));
    const bool moved = notice.why == platform::WriteFailure::none;
    auto* box = new QMessageBox(moved ? QMessageBox::Information : QMessageBox::Warning,
                                from_cp1252(write_failure_caption(notice)),
                                from_cp1252(write_failure_text(notice)).arg(folder), QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    // Not modal: the main loop goes on saving (and failing) while it is open.
    box->setWindowModality(Qt::NonModal);
    place_clear_of_tile(box);
    box->show();
    box->raise();
}

}  // namespace

void show_write_failures() {
    set_write_failure_listener([](const WriteFailureNotice& notice) {
        // The notice is copied into the queued call, so it outlives the listener's argument on
        // whatever thread reported it.
        QMetaObject::invokeMethod(
            qApp, [notice] { show_notice(notice); }, Qt::QueuedConnection);
    });
}

}  // namespace pendolux::gui
