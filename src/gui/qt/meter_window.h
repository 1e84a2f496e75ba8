#pragma once
// The meter: a 100 x 100 frameless round tile showing the face image.
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <atomic>
#include <cstdint>
#include <memory>

#include "core/app/main_loop.h"
#include "core/config/config_record.h"
#include "gui/qt/face_presenter.h"

namespace pendolux::gui {

class MeterWindow : public QWidget {
    Q_OBJECT
public:
    MeterWindow();

    // GUI thread: takes colours and picture from the record and the skin, and
    // shows the face when anything it shows changed.
    void redraw_face();
    // Thread-safe: asks for a redraw on the GUI thread (coalesced).
    void request_redraw();
    // Thread-safe, for the sampler: the totals changed.
    void totals_changed() { presenter_.totals_changed(); }

    void set_skin_picture(std::shared_ptr<const QImage> picture);
    void apply_topmost(bool topmost);
    void set_meter_hidden(bool hidden);

    MeterPlace place() const { return {x(), y()}; }
    QImage face_image() const { return presenter_.face(); }

signals:
    void pointer_entered();  // the pointer is over the meter: the main loop has work
    void button_pressed();
    void context_menu_wanted(QPoint at);  // right button on the tile

protected:
    QPaintEngine* paintEngine() const override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The presenter is told the native window each time Qt (re)creates,
    // shows or hides it.
    void tell_presenter_the_window();
    std::uintptr_t native_window() const;
    // Qt may replace the platform window under the widget; its surface
    // events say when.
    void watch_platform_window();
    void window_replaced();

    QPointer<QWindow> watched_window_;
    bool constructed_ = false;  // Qt sends window events while the presenter is being made
    FacePresenter presenter_;
    std::shared_ptr<const QImage> skin_picture_;  // GUI thread
    std::atomic<bool> redraw_pending_{false};
    bool hidden_ = false;
    bool taskbar_state_due_ = false;  // shown, not yet painted
};

// Shapes the window as the round tile and keeps it out of the taskbar.
void shape_meter_window(QWidget& meter);
// Start-up: creates, shapes and shows the one meter with the skin picture.
MeterWindow* create_meter_window(std::shared_ptr<const QImage> skin_picture);
// The one meter of the process (null before start-up creates it).
MeterWindow* meter_window();
void set_meter_window(MeterWindow* meter);

}  // namespace pendolux::gui
