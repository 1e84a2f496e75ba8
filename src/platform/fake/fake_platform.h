#pragma once
// Test control of the fake platform: tests set what the "system" reports.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/monitors.h"
#include "platform/platform.h"

namespace pendolux::fake_platform {

void reset();  // everything back to its start state
void set_display_size(int width, int height);
// What platform::monitors() reports; reset() empties it.
void set_monitors(std::vector<platform::MonitorInfo> monitors);
void set_pointer(int x, int y);   // as a program moves it: no input event
void move_pointer(int x, int y);  // as a device moves it: input that wakes wait_for_input
// From now until reset(), all input is timed, as from the X11 platform: key
// changes and pointer positions (set_pointer's too, which then wakes
// wait_for_input) are handed to take_timed_input with the steady clock's time.
void time_input();
// Hands recorded input with its own times to take_timed_input, and wakes wait_for_input.
void add_timed_input(const std::vector<platform::TimedInput>& inputs);
int timed_inputs_waiting();              // handed over, not yet taken
void set_key_down(int code, bool down);  // down now (counts as a press when it goes down)
void tap_key(int code);                  // press and release between two queries
// From now until reset(), key changes reach async_key_state only through
// apply_input, as with the X11 platform (by default they do at once).
void defer_input();
// The two ways a platform can serve the sampler (see wait_for_input): it wakes
// the sampler when input arrives (the default), or it cannot tell and the
// sampler polls every cycle. Polling platforms are taken at their worst: no
// "pressed since the last query" bit, only whether a code is down now.
enum class InputMode { wakes_on_input, polls };
void set_input_mode(InputMode mode);
// What pointer_watch reports (nothing tells, by default). Where every move
// wakes, set_pointer wakes wait_for_input as move_pointer does.
void set_pointer_watch(const platform::PointerWatch& watch);
int input_waits();                                      // how many times wait_for_input returned
int key_queries(int code);                              // how many times async_key_state asked for the code
void set_executable_folder(const std::string& folder);  // with trailing '/'
void set_local_time(const platform::LocalTime& time);
void set_input_available(bool available);
// The session's lock; take_session_locked reports a lock until it has been taken.
void set_session_locked(bool locked);
// What input_coverage reports (everything counted unless set).
void set_input_coverage(const platform::InputCoverage& coverage);

// The data folder's facts. Folders are real (tests use temporary ones);
// a folder counts as writable while it exists and is not marked otherwise.
void set_user_data_folder(const std::string& folder);  // "" = unknown (the start state)
void set_folder_writable(const std::string& folder, bool writable);
void hold_folder_lock_elsewhere(const std::string& folder);  // as another running instance would
bool folder_locked_here(const std::string& folder);

// Autostart as the program last set it.
bool autostart_enabled();
std::string autostart_program_file();
int pointer_queries();  // how many times the pointer position was read or asked for

// Pixels put straight into windows: off by default, so windows paint through
// the toolkit; when on, every put is kept.
void set_can_show_pixels(bool can);
struct ShownPixels {
    std::uintptr_t window = 0;
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // row by row
};
std::vector<ShownPixels> take_shown_pixels();
// While busy, puts that may not wait are refused, as when another program holds the display.
void set_display_busy(bool busy);
// While stalled, puts that may wait block until the stall ends, as when the
// display server is slow to read; stalled_puts() says how many wait now.
void set_display_stalled(bool stalled);
int stalled_puts();
// The windows exclude_from_taskbar was called for since the last call, in order.
std::vector<std::uintptr_t> take_taskbar_exclusions();
// Runs at every pointer_position reading, in the reading thread (as the
// display's round trip would take its time there). Empty: none.
void set_pointer_reading_hook(std::function<void()> hook);

}  // namespace pendolux::fake_platform
