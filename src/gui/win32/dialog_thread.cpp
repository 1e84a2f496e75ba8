/*
 * Starts a thread with a null argument and closes its handle at once, so nothing waits for it.
 */
#include "gui/win32/dialog_thread.h"

namespace pendolux::wingui {

bool start_dialog_thread(LPTHREAD_START_ROUTINE procedure) {
    const HANDLE thread = ::CreateThread(nullptr, 0, procedure, nullptr, 0, nullptr);
    if (thread == nullptr) return false;
    ::CloseHandle(thread);
    return true;
}

}  // namespace pendolux::wingui
