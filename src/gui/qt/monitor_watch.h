#pragma once
#include <QWidget>

namespace pendolux::gui {

// From now on, whenever a screen is added, removed or moved (RandR notify on
// X11), the meter measures on the new layout and comes back when it is left
// on no monitor.
void watch_monitor_layout(QWidget* meter);

}  // namespace pendolux::gui
