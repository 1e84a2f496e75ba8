/*
 * Keeps the meter on a monitor while the screen layout changes. Each screen's geometry change, an
 * added screen, a removed screen and a new primary screen all lead to layout_changed, which asks
 * monitors_changed for a new place.
 */
#include "gui/qt/monitor_watch.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "core/monitors/current_monitors.h"

namespace pendolux::gui {
namespace {

void layout_changed(const QPointer<QWidget>& meter) {
    if (meter.isNull()) return;
    // An empty answer leaves the meter where it is; otherwise it moves to the returned left and
    // top.
    if (const auto moved = monitors_changed({meter->x(), meter->y()})) meter->move(moved->left, moved->top);
}

void watch_screen(QScreen* screen, const QPointer<QWidget>& meter) {
    QObject::connect(screen, &QScreen::geometryChanged, meter, [meter] { layout_changed(meter); });
}

}  // namespace

void watch_monitor_layout(QWidget* meter) {
    if (meter == nullptr) return;
    const QPointer<QWidget> watched(meter);
    for (QScreen* screen : QGuiApplication::screens()) watch_screen(screen, watched);
    auto* app = qGuiApp;
    // A new screen is watched from now on and also measured at once.
    QObject::connect(app, &QGuiApplication::screenAdded, meter, [watched](QScreen* screen) {
        watch_screen(screen, watched);
        layout_changed(watched);
    });
    QObject::connect(app, &QGuiApplication::screenRemoved, meter, [watched] { layout_changed(watched); });
    QObject::connect(app, &QGuiApplication::primaryScreenChanged, meter, [watched] { layout_changed(watched); });
}

}  // namespace pendolux::gui
