#include "gui/qt/main_loop_driver.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QStyleHints>

#include "core/app/main_loop_run.h"
#include "core/app/menu_place.h"
#include "core/app/meter_box_watch.h"
#include "core/app/program_life.h"
#include "core/measure/counting_hold.h"
#include "gui/qt/dialog_launchers.h"
#include "gui/qt/input_notice_box.h"
#include "gui/qt/meter_access.h"
#include "gui/qt/meter_window.h"

namespace pendolux::gui {
namespace {
MainLoopDriver* the_driver = nullptr;  // GUI thread
}  // namespace

void wake_main_loop() {
    QMetaObject::invokeMethod(
        qApp,
        [] {
            if (the_driver) the_driver->wake();
        },
        Qt::QueuedConnection);
}

MainLoopDriver::MainLoopDriver(MeterWindow* meter, QSystemTrayIcon* tray, QMenu* menu)
    : meter_(meter), tray_(tray), menu_(menu) {
    pass_timer_.setInterval(timer_period::loop_pass);
    connect(&pass_timer_, &QTimer::timeout, this, &MainLoopDriver::run_pass);
    connect(tray_, &QSystemTrayIcon::activated, this, &MainLoopDriver::on_tray_activated);
    connect(meter_, &MeterWindow::pointer_entered, this, &MainLoopDriver::wake);
    connect(meter_, &MeterWindow::button_pressed, this, &MainLoopDriver::wake);
    // Without a notification area the tile's right button stands in for the icon's.
    connect(meter_, &MeterWindow::context_menu_wanted, this, [this] {
        LoopEvent event;
        event.kind = LoopEvent::Kind::tray;
        event.tray = TrayMessage::right_button_down;
        queue_event(event);
    });
    const auto actions = menu_->actions();
    for (QAction* action : actions) {
        const int id = action->data().toInt();
        connect(action, &QAction::triggered, this, [this, id] {
            LoopEvent event;
            event.kind = LoopEvent::Kind::menu;
            event.menu_id = id;
            queue_event(event);
        });
    }
    the_driver = this;
    arm_meter_box_watch(meter_->place());
}

MainLoopDriver::~MainLoopDriver() {
    if (the_driver == this) the_driver = nullptr;
}

void MainLoopDriver::queue_event(const LoopEvent& event) {
    events_.push_back(event);
    wake();
}

void MainLoopDriver::wake() {
    if (!pass_timer_.isActive()) pass_timer_.start();
}

void MainLoopDriver::on_tray_activated(QSystemTrayIcon::ActivationReason reason) {
    LoopEvent event;
    event.kind = LoopEvent::Kind::tray;
    event.tray = TrayMessage::other;
    if (reason == QSystemTrayIcon::Context) {
        event.tray = TrayMessage::right_button_down;
    } else if (reason == QSystemTrayIcon::DoubleClick) {
        event.tray = TrayMessage::left_double_click;
        last_single_click_.invalidate();
    } else if (reason == QSystemTrayIcon::Trigger) {
        // Hosts speaking StatusNotifierItem report every click as an
        // activation and never a double-click: two within the desktop's
        // double-click time are one.
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        if (last_single_click_.isValid() && last_single_click_.elapsed() <= interval) {
            event.tray = TrayMessage::left_double_click;
            last_single_click_.invalidate();
        } else {
            last_single_click_.start();
        }
    }
    queue_event(event);
}

void MainLoopDriver::run_pass() {
    // The popup menu and the reset question run nested event loops; no pass
    // runs its tests while one of them is open.
    if (in_pass_) return;
    in_pass_ = true;
    const bool more =
        run_loop_pass(state_, events_,
                      {[this] { return meter_->place(); }, [this] { return meter_->isActiveWindow(); },
                       [this](int x, int y) {
                           meter_->activateWindow();
                           show_pause_checked();
                           menu_->exec(menu_point(x, y));
                       },
                       [this](bool hidden) { meter_->set_meter_hidden(hidden); },
                       [this](int left, int top) { meter_->move(left, top); }, [this](int id) { act_on_menu(id); }});
    if (!more) stop_passes();
    in_pass_ = false;
}

QPoint MainLoopDriver::menu_point(int x, int y) const {
    const QSize size = menu_->sizeHint();
    const QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, x + size.width(), y + size.height());
    // Screen coordinates relative to the screen the pointer is on.
    const MeterPlace meter{meter_->x() - area.x(), meter_->y() - area.y()};
    const MeterPlace place =
        menu_place(x - area.x(), y - area.y(), size.width(), size.height(), meter, area.width(), area.height());
    return {place.left + area.x(), place.top + area.y()};
}

void MainLoopDriver::stop_passes() {
    pass_timer_.stop();
    // The pointer may come to rest in the box where the tile gets no event
    // (its left column, top row, cut-off corners): the sampler tells.
    arm_meter_box_watch(meter_->place());
}

void MainLoopDriver::show_pause_checked() {
    // Set from the state, not left to the item's own toggling: a choice the
    // main loop dropped must not show as made.
    const auto actions = menu_->actions();
    for (QAction* action : actions)
        if (action->data().toInt() == menu_pause) action->setChecked(counting_paused());
}

void MainLoopDriver::act_on_menu(int id) {
    launch_menu_item(id, {open_settings_dialog, open_skin_chooser, open_skin_creator, confirm_reset, open_info_box,
                          quit_program, [this] {
                              show_pause_checked();
                              refresh_tray_tip(tray_);
                              request_face_redraw();
                          }});
}

}  // namespace pendolux::gui
