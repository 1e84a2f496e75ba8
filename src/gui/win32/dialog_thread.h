#pragma once
#include <windows.h>

namespace pendolux::wingui {
// Starts a thread running procedure with the argument 0; nothing waits for
// it. False when it could not be started.
bool start_dialog_thread(LPTHREAD_START_ROUTINE procedure);
}  // namespace pendolux::wingui
