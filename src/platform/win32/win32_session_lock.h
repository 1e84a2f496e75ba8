#pragma once
// The session's lock on Windows: the sampler's message-only window asks for
// the session's changes, so a lock or unlock also wakes the sampler.
#include <windows.h>

namespace pendolux::platform::win32 {

// Sampler thread, once its window exists: reads whether the session is locked
// now and asks for WM_WTSSESSION_CHANGE.
void watch_session_lock(HWND window);
// The window's WM_WTSSESSION_CHANGE.
void session_changed(WPARAM change);

}  // namespace pendolux::platform::win32
