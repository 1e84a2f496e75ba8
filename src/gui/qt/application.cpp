/*
 * Start-up for the Qt front end: run_pendolux routes exit signals and display loss, prepares
 * settings and translations, then passes run_program a table of callbacks that build the meter
 * window, timers, popup menu and tray icon and finally run the event loop. The callbacks share
 * locals captured by reference; create_meter moves out the picture that load_skin_picture stored,
 * so it relies on being called after it. The tray icon is kept in a file-scope pointer so that
 * end_process can hide it.
 */
#include "gui/qt/application.h"

#include <unistd.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "assets/embedded_assets.h"
#include "core/app/meter_box_watch.h"
#include "core/app/program_life.h"
#include "core/app/shell_texts.h"
#include "core/config/program_state.h"
#include "gui/qt/dialog_launchers.h"
#include "gui/qt/exit_signals.h"
#include "gui/qt/input_notice_box.h"
#include "gui/qt/main_loop_driver.h"
#include "gui/qt/meter_access.h"
#include "gui/qt/meter_window.h"
#include "gui/qt/monitor_watch.h"
#include "gui/qt/picture_loader.h"
#include "gui/qt/qt_settings_file.h"
#include "gui/qt/second_start_listener.h"
#include "gui/qt/session_manager.h"
#include "gui/qt/skin_picture.h"
#include "gui/qt/text_encoding.h"
#include "gui/qt/write_failure_notice.h"

namespace pendolux::gui {
namespace {

// Null until add_tray_icon creates the icon, so end_process checks it before hiding.
QSystemTrayIcon* the_tray = nullptr;

void load_german_qt_texts(QApplication& app) {
    // Parented to the application, so it lives as long as app; when loading fails it is simply
    // never installed.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

void show_first_start_message() {
    QMessageBox box(QMessageBox::NoIcon, from_cp1252(shell_text::first_start_title),
                    from_cp1252(shell_text::first_start_text), QMessageBox::Ok);
    box.exec();
}

QMenu* build_popup_menu() {
    auto* menu = new QMenu();
    for (const auto& item : shell_text::menu_items) {
        QAction* action = menu->addAction(from_cp1252(item.caption));
        action->setData(item.id);
        action->setCheckable(item.checkable);
    }
    return menu;
}

QIcon tray_icon_picture() {
    const auto bytes = assets::tray_icon();
    QImage image;
    // Decoded as ICO; bytes that do not decode leave a null image and so an empty icon.
    image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "ICO");
    return QIcon(QPixmap::fromImage(image));
}

void end_process() {
    if (the_tray) the_tray->hide();
    if (MeterWindow* meter = meter_window()) meter->hide();
    // Lets the two hide calls take effect before the process ends; _Exit runs no handlers, hence
    // the explicit flush of every output stream.
    QApplication::processEvents();
    std::fflush(nullptr);
    // The sampler thread ends with the process; nothing waits for it.
    std::_Exit(0);
}

}  // namespace

void run_pendolux(QApplication& app) {
    // Closing a dialog or hiding the meter must not end the loop; quitting goes through
    // quit_program instead.
    QApplication::setQuitOnLastWindowClosed(false);
    // From the very start, so that a session ending during the first-start
    // message still ends with the record saved.
    route_exit_signals([] { quit_program(); });
    // When the display goes away with the session: the one save, once.
    route_display_loss([] { quit_saving(); });
    follow_session_manager(app);
    keep_qt_settings_off_disk();
    show_write_failures();
    load_german_qt_texts(app);

    // Filled and consumed by the callbacks below; they stay valid because run_program runs within
    // this scope.
    std::shared_ptr<const QImage> skin_picture;
    QIcon tray_picture;
    MeterWindow* meter = nullptr;
    QMenu* menu = nullptr;
    run_program({
        .show_first_start_message = show_first_start_message,
        .open_settings_dialog = open_settings_dialog,
        .load_skin_picture = [&] { skin_picture = load_current_skin_picture(); },
        .load_tray_icon_picture = [&] { tray_picture = tray_icon_picture(); },
        .enter_program_folder = [] { [[maybe_unused]] const int changed = ::chdir(data_folder().c_str()); },
        .create_meter =
            [&] {
                // The picture is moved into the window, so skin_picture is empty after this call.
                meter = create_meter_window(std::move(skin_picture));
                if (meter != nullptr) watch_monitor_layout(meter);
                // False tells run_program the meter window could not be created.
                return meter != nullptr;
            },
        .watch_meter_box = [] { set_meter_box_wake([] { wake_main_loop(); }); },
        .totals_changed = [] { report_totals_changed(); },
        .start_timer =
            [&app](std::chrono::milliseconds period, std::function<void()> tick) {
                // Each call makes a new timer owned by the application, which runs until the
                // process ends.
                auto* timer = new QTimer(&app);
                QObject::connect(timer, &QTimer::timeout, std::move(tick));
                timer->start(period);
            },
        .create_menu = [&] { menu = build_popup_menu(); },
        .add_tray_icon =
            [&] {
                the_tray = new QSystemTrayIcon(tray_picture, &app);
                refresh_tray_tip(the_tray);
                the_tray->show();
                show_input_notice(the_tray);
            },
        .run_loop =
            [&] {
                listen_for_second_starts(new MainLoopDriver(meter, the_tray, menu), meter);
                QApplication::exec();
            },
        .end_process = end_process,
    });
    // The loop returns only when the toolkit was told to quit: that ends here too.
    quit_program();
}

}  // namespace pendolux::gui
