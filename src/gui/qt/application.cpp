#include "gui/qt/application.h"

#include <unistd.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSessionManager>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QTranslator>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "assets/embedded_assets.h"
#include "core/app/meter_box_watch.h"
#include "core/app/shell_texts.h"
#include "core/app/start_up.h"
#include "core/config/config_file.h"
#include "core/config/program_state.h"
#include "core/measure/measure.h"
#include "core/records/records.h"
#include "core/skins/skins_folder.h"
#include "gui/qt/dialog_launchers.h"
#include "gui/qt/exit_signals.h"
#include "gui/qt/main_loop_driver.h"
#include "gui/qt/meter_access.h"
#include "gui/qt/meter_window.h"
#include "gui/qt/picture_loader.h"
#include "gui/qt/qt_settings_file.h"
#include "gui/qt/skin_picture.h"
#include "gui/qt/text_encoding.h"
#include "gui/qt/write_failure_notice.h"

namespace pendolux::gui {
namespace {

constexpr int log_period_ms = 60000;
constexpr int save_period_ms = 5000;

QSystemTrayIcon* the_tray = nullptr;
// Until the record is loaded there is nothing to save, and a save would
// overwrite config.dat with zeros.
std::atomic<bool> record_loaded{false};

void load_german_qt_texts(QApplication& app) {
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
    for (const auto& item : shell_text::menu_items) menu->addAction(from_cp1252(item.caption))->setData(item.id);
    return menu;
}

QIcon tray_icon_picture() {
    const auto bytes = assets::tray_icon();
    QImage image;
    image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "ICO");
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace

int run_pendolux(QApplication& app) {
    QApplication::setQuitOnLastWindowClosed(false);
    // From the very start, so that a session ending during the first-start
    // message still ends with the record saved.
    route_exit_signals([] { quit_program(); });
    // When the display goes away with the session: the same save, once.
    route_display_loss([] {
        finish_counting();
        if (record_loaded) save_config();
    });
    keep_qt_settings_off_disk();
    show_write_failures();
    load_german_qt_texts(app);

    // 1-4; the program folder was settled before the toolkit started.
    measure_display_and_load_record({[] { record_loaded = true; }, show_first_start_message, open_settings_dialog});

    // 5-7
    ensure_skins_folder();
    auto skin_picture = load_current_skin_picture();
    const QIcon tray_picture = tray_icon_picture();
    [[maybe_unused]] const int changed = ::chdir(data_folder().c_str());

    // 8: the meter.
    MeterWindow* meter = create_meter_window(std::move(skin_picture));

    // 9-11
    set_distance_at_last_log(config().distance.load());
    reset_prev_position();
    set_meter_box_wake([] { wake_main_loop(); });
    start_sampler([] { report_totals_changed(); });

    // 12: the log and save timers; the face redraws when something changed.
    auto* log_timer = new QTimer(&app);
    QObject::connect(log_timer, &QTimer::timeout, [] { append_usage_record(); });
    log_timer->start(log_period_ms);
    auto* save_timer = new QTimer(&app);
    QObject::connect(save_timer, &QTimer::timeout, [] { save_config(); });
    save_timer->start(save_period_ms);

    // 13-14: menu and tray icon.
    QMenu* menu = build_popup_menu();
    the_tray = new QSystemTrayIcon(tray_picture, &app);
    the_tray->setToolTip(from_cp1252(shell_text::tool_tip));
    the_tray->show();
    new MainLoopDriver(meter, the_tray, menu);

    QObject::connect(&app, &QGuiApplication::commitDataRequest, [](QSessionManager&) { quit_program(); });

    // 15
    return QApplication::exec();
}

void quit_program() {
    finish_counting();
    if (record_loaded) save_config();
    if (the_tray) the_tray->hide();
    if (MeterWindow* meter = meter_window()) meter->hide();
    QApplication::processEvents();
    std::fflush(nullptr);
    // The sampler thread ends with the process; nothing waits for it.
    std::_Exit(0);
}

}  // namespace pendolux::gui
