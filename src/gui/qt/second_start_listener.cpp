#include "gui/qt/second_start_listener.h"

#include <QSocketNotifier>

#include "core/config/program_state.h"
#include "gui/qt/main_loop_driver.h"
#include "gui/qt/meter_window.h"
#include "platform/platform.h"
#include "platform/second_start.h"

namespace pendolux::gui {

void listen_for_second_starts(MainLoopDriver* driver, MeterWindow* meter) {
    const bool open = platform::open_second_start_channel(data_folder(), [driver, meter] {
        LoopEvent event;
        event.kind = LoopEvent::Kind::second_start;
        driver->queue_event(event);
        // Shown by the pass, then brought to the front: window managers
        // raise the window that asks to be active.
        driver->run_pass();
        meter->raise();
        meter->activateWindow();
    });
    if (!open || platform::second_start_socket() < 0) return;
    auto* notifier = new QSocketNotifier(platform::second_start_socket(), QSocketNotifier::Read, driver);
    QObject::connect(notifier, &QSocketNotifier::activated, [] { platform::take_second_starts(); });
}

}  // namespace pendolux::gui
