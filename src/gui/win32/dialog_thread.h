#pragma once
#include <windows.h>

namespace pendolux::wingui {
// Starts a thread running procedure with the argument 0; nothing waits for
// it. False when it could not be started.
bool start_dialog_thread(LPTHREAD_START_ROUTINE procedure);

// A thread procedure that makes a Dialog and runs it until it closes.
template <class Dialog>
DWORD WINAPI run_dialog_thread(LPVOID) {
    Dialog dialog;
    dialog.run();
    return 0;
}
}  // namespace pendolux::wingui
