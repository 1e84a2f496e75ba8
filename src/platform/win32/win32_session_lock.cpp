// Whether the session is locked, as the session's change notices tell it.
#include "platform/win32/win32_session_lock.h"

#include <versionhelpers.h>
#include <wtsapi32.h>

#include "platform/lock_latch.h"
#include "platform/platform.h"

namespace pendolux::platform {
namespace {

LockLatch latch;

void report(bool locked) { latch.report(locked); }

// The start of WTSINFOEXW, which MinGW's headers leave out.
constexpr int session_info_ex = 25;  // WTSSessionInfoEx
constexpr LONG session_state_lock = 0;
struct SessionInfoEx {
    DWORD level;
    ULONG session_id;
    WTS_CONNECTSTATE_CLASS session_state;
    LONG session_flags;
};

// Windows 7 reports the flag the other way round, older systems not at all:
// there the first lock notice is waited for.
bool locked_at_start() {
    if (!::IsWindows8OrGreater()) return false;
    LPWSTR buffer = nullptr;
    DWORD size = 0;
    if (!::WTSQuerySessionInformationW(WTS_CURRENT_SERVER_HANDLE, WTS_CURRENT_SESSION,
                                       static_cast<WTS_INFO_CLASS>(session_info_ex), &buffer, &size))
        return false;
    bool locked = false;
    if (buffer != nullptr && size >= sizeof(SessionInfoEx)) {
        const auto* info = reinterpret_cast<const SessionInfoEx*>(buffer);
        locked = info->level == 1 && info->session_flags == session_state_lock;
    }
    ::WTSFreeMemory(buffer);
    return locked;
}

}  // namespace

namespace win32 {

void watch_session_lock(HWND window) {
    if (window == nullptr) return;
    ::WTSRegisterSessionNotification(window, NOTIFY_FOR_THIS_SESSION);
    report(locked_at_start());
}

void session_changed(WPARAM change) {
    if (change == WTS_SESSION_LOCK) report(true);
    if (change == WTS_SESSION_UNLOCK) report(false);
}

}  // namespace win32

bool take_session_locked() { return latch.take(); }

}  // namespace pendolux::platform
