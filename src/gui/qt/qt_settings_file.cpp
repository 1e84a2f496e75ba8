#include "gui/qt/qt_settings_file.h"

#include <QSettings>

namespace pendolux::gui {

void keep_qt_settings_off_disk() {
    // A folder below a device file can be created by nobody, root included, so
    // every user-scope settings file of Qt fails to open and is skipped.
    const QString nowhere = QStringLiteral("/dev/null");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);
}

}  // namespace pendolux::gui
