#include "gui/win32/second_start_listener.h"

#include <windows.h>

#include "core/config/program_state.h"
#include "gui/win32/main_loop_driver.h"
#include "gui/win32/meter_window.h"
#include "platform/platform.h"
#include "platform/second_start.h"

namespace pendolux::wingui {

void listen_for_second_starts() {
    platform::open_second_start_channel(data_folder(), [] {
        on_second_start();
        // Shown by the pass, then brought to the front: the second start
        // handed this program the right to do so.
        run_main_loop_pass();
        if (const HWND meter = meter_window()) ::SetForegroundWindow(meter);
    });
}

}  // namespace pendolux::wingui
