#pragma once
// The record, the skin picture and the meter belong to the main thread; the
// dialog threads hand their reads and writes to it instead of racing it.
#include <windows.h>

#include <functional>

namespace pendolux::wingui {

// Start-up, before any other thread exists: the message-only window through
// which other threads reach the main thread.
void create_main_thread_window();
HWND main_thread_window();

// Runs work on the main thread and returns when it has run. On the main
// thread, or before the window exists, it runs at once.
void run_on_main_thread(const std::function<void()>& work);

// Asks the main thread to run quit_program, and waits up to timeout_ms for it.
// False when the main thread did not take it in time.
bool ask_main_thread_to_quit(unsigned timeout_ms);

}  // namespace pendolux::wingui
