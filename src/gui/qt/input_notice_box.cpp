/*
 * Keeps the tray icon's tool tip in step with the platform's input coverage and can show the
 * matching notice in a box. Both entry points derive an InputNotice from
 * platform::input_coverage(); show_input_notice also polls every five seconds while the notice has
 * a tip.
 */
#include "gui/qt/input_notice_box.h"

#include <QMessageBox>
#include <QTimer>

#include "core/app/input_notice.h"
#include "core/app/shell_texts.h"
#include "core/app/tray_tip.h"
#include "core/measure/counting_hold.h"
#include "gui/qt/text_encoding.h"
#include "platform/platform.h"

namespace pendolux::gui {
namespace {

void show_tip(QSystemTrayIcon* tray, const InputNotice& notice) {
    const QString tip = from_cp1252(tray_tool_tip(counting_paused(), notice.tip));
    // Set only when the text differs, so a poll that finds nothing new leaves the tip as it is.
    if (tray->toolTip() != tip) tray->setToolTip(tip);
}

}  // namespace

void refresh_tray_tip(QSystemTrayIcon* tray) { show_tip(tray, input_notice(platform::input_coverage())); }

void show_input_notice(QSystemTrayIcon* tray) {
    const InputNotice notice = input_notice(platform::input_coverage());
    if (notice.text.empty()) return;
    show_tip(tray, notice);
    // The distance's gap ends once the compositor's positions arrive, the
    // keys' and clicks' once the input service serves us.
    if (!notice.tip.empty()) {
        // Parented to the tray, so it goes with it; it deletes itself once the tip reads empty,
        // which ends the polling.
        auto* timer = new QTimer(tray);
        QObject::connect(timer, &QTimer::timeout, tray, [tray, timer] {
            const InputNotice now = input_notice(platform::input_coverage());
            show_tip(tray, now);
            if (now.tip.empty()) timer->deleteLater();
        });
        timer->start(5000);
    }
    // The tip and its timer are set up even when the box is not due.
    if (!input_notice_due(notice)) return;
    auto* box = new QMessageBox(QMessageBox::Information, from_cp1252(shell_text::wayland_title),
                                from_cp1252(notice.text), QMessageBox::Ok);
    // Non-modal and deleted on close: the box does not block the event loop and frees itself once
    // dismissed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

}  // namespace pendolux::gui
