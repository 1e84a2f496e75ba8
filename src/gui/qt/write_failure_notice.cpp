#include "gui/qt/write_failure_notice.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

#include "core/config/write_failures.h"
#include "gui/qt/text_encoding.h"

namespace pendolux::gui {
namespace {

void show_notice(const WriteFailureNotice& notice) {
    const QString folder = QFile::decodeName(QByteArray::fromStdString(notice.folder));
    auto* box = new QMessageBox(QMessageBox::Warning, from_cp1252(write_failure_caption()),
                                from_cp1252(write_failure_text(notice)).arg(folder), QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Not modal: the main loop goes on saving (and failing) while it is open.
    box->setWindowModality(Qt::NonModal);
    box->show();
}

}  // namespace

void show_write_failures() {
    set_write_failure_listener([](const WriteFailureNotice& notice) {
        QMetaObject::invokeMethod(qApp, [notice] { show_notice(notice); }, Qt::QueuedConnection);
    });
}

}  // namespace pendolux::gui
