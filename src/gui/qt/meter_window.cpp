#include "gui/qt/meter_window.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlatformSurfaceEvent>
#include <QRegion>
#include <QSystemTrayIcon>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "core/config/program_state.h"
#include "core/display/face_layout.h"
#include "gui/qt/face_drawing.h"
#include "gui/qt/meter_access.h"
#include "platform/native_window.h"

namespace pendolux::gui {
namespace {

MeterWindow* the_meter = nullptr;

void exclude_from_taskbar(std::uintptr_t window) {
    const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    platform::exclude_from_taskbar(x11 != nullptr ? x11->connection() : nullptr, window);
}

QRegion meter_region() {
    QBitmap mask(face_layout::face_size, face_layout::face_size);
    mask.fill(Qt::color0);
    QPainter painter(&mask);
    painter.setPen(Qt::color1);
    for (int y = 0; y < face_layout::face_size; ++y) {
        for (int x = 0; x < face_layout::face_size; ++x) {
            if (face_layout::meter_shape_contains(x, y)) painter.drawPoint(x, y);
        }
    }
    painter.end();
    return QRegion(mask);
}

Qt::WindowFlags meter_flags(bool topmost) {
    // A tool window gets no taskbar entry; no frame, no caption.
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint;
    if (topmost) flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

}  // namespace

MeterWindow::MeterWindow()
    : QWidget(nullptr, meter_flags(config().always_on_top != 0)),
      // The face goes to the window as it is: through the toolkit's backing
      // store every redraw would cost a second copy and its whole paint path.
      presenter_(platform::can_show_pixels(static_cast<std::uintptr_t>(winId())), [this] { request_redraw(); }) {
    setWindowTitle(QStringLiteral("Pendolux"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (presenter_.direct()) setAttribute(Qt::WA_PaintOnScreen);
    // The tile takes no keyboard focus from the program the user works in; a
    // click on it still activates it for dragging.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(face_layout::face_size, face_layout::face_size);
    move(config().window_x, config().window_y);
    shape_meter_window(*this);
    constructed_ = true;
    watch_platform_window();
}

void MeterWindow::redraw_face() {
    redraw_pending_.store(false);
    const QRegion changed = presenter_.redraw_from_gui({config().text_color, config().result_color, skin_picture_});
    // Painted at once rather than through a posted update, which would wake
    // the event loop once more.
    if (!changed.isEmpty() && isVisible()) repaint(changed);
}

QPaintEngine* MeterWindow::paintEngine() const {
    // None while painting directly: Qt then leaves the window to paintEvent.
    return presenter_.direct() ? nullptr : QWidget::paintEngine();
}

void MeterWindow::request_redraw() {
    // Requests arriving while one is on its way join it. The sampler reports
    // at most once per face period, so this redraws at once.
    if (redraw_pending_.exchange(true)) return;
    QMetaObject::invokeMethod(
        this, [this] { redraw_face(); }, Qt::QueuedConnection);
}

void MeterWindow::set_skin_picture(std::shared_ptr<const QImage> picture) {
    // The old picture lives on in any copy still held; the swap is one step on
    // the GUI thread, so a redraw never sees a released picture.
    skin_picture_ = std::move(picture);
    request_redraw();
}

void MeterWindow::apply_topmost(bool topmost) {
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topmost) return;
    const QPoint where = pos();
    // Qt may make a new native window here; the presenter hears of it.
    setWindowFlags(meter_flags(topmost));
    move(where);
    shape_meter_window(*this);
    if (!hidden_) show();
    tell_presenter_the_window();
    redraw_face();
}

void MeterWindow::set_meter_hidden(bool hidden) {
    hidden_ = hidden;
    if (hidden) {
        hide();
    } else {
        showNormal();
        redraw_face();
    }
}

std::uintptr_t MeterWindow::native_window() const {
    // Asked of the platform window each time: Qt may replace it (a topmost
    // change does) while the widget's own id still names the old one.
    const QWindow* window = windowHandle();
    return window != nullptr && window->handle() != nullptr ? static_cast<std::uintptr_t>(window->winId()) : 0;
}

void MeterWindow::tell_presenter_the_window() { presenter_.set_window(isVisible() ? native_window() : 0); }

void MeterWindow::watch_platform_window() {
    QWindow* window = windowHandle();
    if (window == watched_window_) return;
    if (watched_window_) watched_window_->removeEventFilter(this);
    watched_window_ = window;
    if (window) window->installEventFilter(this);
}

bool MeterWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watched_window_ && event->type() == QEvent::PlatformSurface) {
        const auto* surface = static_cast<QPlatformSurfaceEvent*>(event);
        if (surface->surfaceEventType() == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
            presenter_.set_window(0);
        } else {
            // Set up once the event has returned: then the new window has its id.
            QMetaObject::invokeMethod(
                this, [this] { window_replaced(); }, Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MeterWindow::window_replaced() {
    if (!isVisible()) return;
    exclude_from_taskbar(native_window());
    taskbar_state_due_ = true;
    tell_presenter_the_window();
    request_redraw();
}

bool MeterWindow::event(QEvent* event) {
    if (event->type() == QEvent::WinIdChange && constructed_) {
        watch_platform_window();
        tell_presenter_the_window();
        if (isVisible()) request_redraw();
    }
    return QWidget::event(event);
}

void MeterWindow::showEvent(QShowEvent*) {
    // The window manager drops the window's state when it is withdrawn, and
    // Qt may have made a new native window: the tile stays a tool window
    // without a taskbar entry each time it is shown.
    watch_platform_window();
    exclude_from_taskbar(native_window());
    // The window manager may withdraw the old state only after this; once
    // the window is on screen it is asked again.
    taskbar_state_due_ = true;
    presenter_.set_window(native_window());
    request_redraw();
}

void MeterWindow::hideEvent(QHideEvent*) {
    // Before Qt may replace the native window (topmost change).
    presenter_.set_window(0);
}

void MeterWindow::paintEvent(QPaintEvent* event) {
    if (std::exchange(taskbar_state_due_, false)) exclude_from_taskbar(native_window());
    if (presenter_.direct()) {
        tell_presenter_the_window();
        presenter_.window_exposed();
        redraw_face();
        return;
    }
    const QImage face = presenter_.face();
    QPainter painter(this);
    // In strips: the paint engine hands a whole-face blit to its thread pool,
    // waking two more threads on every redraw for a 40 KB copy.
    constexpr int strip = 10;
    for (const QRect& rect : event->region()) {
        const QRect area = rect & face.rect();
        for (int y = area.top(); y <= area.bottom(); y += strip) {
            const QRect band(area.left(), y, area.width(), std::min(strip, area.bottom() + 1 - y));
            painter.drawImage(band.topLeft(), face, band);
        }
    }
}

void MeterWindow::closeEvent(QCloseEvent* event) {
    // Only "Beenden" ends the program; Alt+F4 and the like are ignored.
    event->ignore();
}

void MeterWindow::enterEvent(QEnterEvent*) { emit pointer_entered(); }

void MeterWindow::mousePressEvent(QMouseEvent* event) {
    // Without a notification area the tile is the only way to the menu.
    if (event->button() == Qt::RightButton && !QSystemTrayIcon::isSystemTrayAvailable())
        emit context_menu_wanted(event->globalPosition().toPoint());
    emit button_pressed();
}

void shape_meter_window(QWidget& meter) {
    meter.setMask(meter_region());
    // While still hidden, so that it never gets a taskbar button.
    meter.winId();  // creates the platform window
    exclude_from_taskbar(static_cast<std::uintptr_t>(meter.windowHandle()->winId()));
}

MeterWindow* create_meter_window(std::shared_ptr<const QImage> skin_picture) {
    auto* meter = new MeterWindow();
    set_meter_window(meter);
    meter->set_skin_picture(std::move(skin_picture));
    meter->show();
    return meter;
}

MeterWindow* meter_window() { return the_meter; }
void set_meter_window(MeterWindow* meter) { the_meter = meter; }

void apply_meter_topmost() {
    if (the_meter) the_meter->apply_topmost(config().always_on_top != 0);
}

void replace_skin_picture(std::shared_ptr<const QImage> picture) {
    if (the_meter) the_meter->set_skin_picture(std::move(picture));
}

void request_face_redraw() {
    if (the_meter) the_meter->request_redraw();
}

void report_totals_changed() {
    if (the_meter) the_meter->totals_changed();
}

}  // namespace pendolux::gui
