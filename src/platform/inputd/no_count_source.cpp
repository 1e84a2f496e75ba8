// A build without the input service's client: on Wayland nothing counts
// keystrokes and clicks, and nothing is waited on for them.
#include "platform/inputd/count_source.h"

namespace pendolux::count_source {

void open() {}
Wish poll_wish() { return {}; }
bool counts_waiting() { return false; }
void take_counts() {}
Counting counting_state() { return Counting::missing; }

}  // namespace pendolux::count_source
