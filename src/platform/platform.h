#pragma once
// Our own thin layer in place of the Windows platform calls: what the core
// needs. Declared once here (files and folders in files.h, what only a front
// end needs in native_window.h); CMake links exactly one implementation
// (x11/ with posix/, win32/, or fake/ for tests).
#include <cstdint>
#include <string>
#include <vector>

namespace pendolux::platform {

// Start-up step 1: connects to the display and starts whatever the platform
// needs to answer the queries below. Returns false when no display can be used.
bool initialise();

struct DisplaySize {
    int width = 0;
    int height = 0;
};
// The primary display's size in pixels (primary output's mode, else the screen size).
DisplaySize primary_display_size();

struct Point {
    int x = 0;
    int y = 0;
};
// The pointer position in screen pixels (GetCursorPos). When the query fails,
// the last position obtained is returned.
Point pointer_position();

// GetAsyncKeyState for the Windows virtual-key codes 0-256 (platform/key_codes.h):
// bit 0x8000 while the key or button is down now, bit 0x0001 when it was
// pressed since the calling thread's previous query of the same code. The
// second bit is a help, not a promise: Windows shares it between all threads
// and documents it as unreliable, so a platform may never set it. Codes
// outside 0-255 read 0.
std::int16_t async_key_state(int code);
constexpr int key_down_bit = 0x8000;

// For the one thread that samples the pointer many times a second: asks for
// the position without waiting for the answer, which arrives while the thread
// sleeps and is picked up by take_pointer_position. One request at a time.
void request_pointer_position();
// The answer to the last request once it has arrived, and only once; false
// (position untouched) while none is waiting.
bool take_pointer_position(Point& position);

// For the one sampler thread, which counts a press as a code read down after
// it read up. It needs one of two things of a platform:
// - wake on input: wait_for_input blocks until input (a key, a button or
//   pointer motion) is waiting or timeout_ms has passed, and says whether
//   input is waiting; the sampler then looks at the key state again within
//   one 5 ms cycle, and keeps looking every cycle while any code reads down;
// - poll: a platform that cannot tell returns true within 5 ms whatever
//   happened, and the sampler polls every cycle, as a fixed 5 ms poll does.
// Either way a press held for one cycle is seen. Where the key state is not
// changed behind the caller's back, waiting input reaches async_key_state only
// through apply_input, so the caller can look at the state as it stood before
// the input. apply_input returns whether the pointer was moved by a device (a
// pointer moved by a program raises no input), or true where the platform
// cannot tell.
bool wait_for_input(int timeout_ms);
bool apply_input();

// What tells the sampler of a pointer that is not moved by a device.
struct PointerWatch {
    // wait_for_input has been seen to wake for pointer moves of every kind, a
    // program's included (apply_input returns true for them): a quiet pointer
    // then needs no sampling at all.
    bool every_move_wakes = false;
    // Where nothing tells, a pointer that has rested for a while may be
    // sampled less often than one that moved recently.
    bool rest_slows_samples = false;
    // request_pointer_position has the answer ready at once.
    bool answers_at_once = false;
};
PointerWatch pointer_watch();

// True while the platform can report key and button state at all.
bool input_available();

// Input with the time it happened, in milliseconds on the platform's own
// clock (only differences count): a code going down or up, or a position the
// pointer took (moves by programs included).
struct TimedInput {
    enum class Kind : std::uint8_t { code_down, code_up, pointer };
    std::int64_t time_ms = 0;
    Kind kind = Kind::pointer;
    int code = 0;  // code_down, code_up: a code 0-256 the key or button reports
    Point at{};    // pointer: where it is now, in screen pixels
};
// Where all input arrives timed, every pointer position included, the sampler
// takes it in batches and replays it by those times: it sleeps through bursts,
// asks for no position and needs no quiet sample. A platform without such
// input returns false, and the sampler uses wait_for_input and apply_input.
bool input_timed();
// Sampler thread, after wait_for_input: appends all input that has arrived
// since the last call, in time order, and applies it to the key state as
// apply_input does (other threads still read async_key_state).
void take_timed_input(std::vector<TimedInput>& into);

// What the session's input sources count in full. On an X11 session (and
// on Windows) everything; on a Wayland session only what a source of its own
// reports there, since input seen through XWayland is a part of it.
struct InputCoverage {
    bool wayland = false;
    bool distance = true;
    bool keystrokes = true;
    bool clicks = true;
    // Keys and clicks are missing because the input service serves only the active session, not this one.
    bool counts_refused = false;
    // Where the pointer positions come from on Wayland, and how that stands.
    enum class PositionHelper : std::uint8_t { none, gnome_extension, kwin_script, no_compositor_source };
    enum class HelperState : std::uint8_t {
        running,
        started_now,
        after_next_login,
        not_installed,
        switched_off,
        failed
    };
    PositionHelper helper = PositionHelper::none;
    HelperState helper_state = HelperState::running;
};
// Settled by initialise; distance turns true once the compositor's positions arrive,
// keystrokes and clicks follow the input service's connection.
InputCoverage input_coverage();

// Sampler thread: whether the session is locked now or was at any time since
// the previous call (the lock screen's input is never counted). False where
// the platform cannot tell.
bool take_session_locked();

// The full file name of the running executable, and its folder with a trailing
// path separator ('/', or '\\' on Windows); both empty when the system cannot
// tell (a path longer than it handles).
std::string program_file();
std::string executable_folder();

// One running program per folder: locks the folder itself for the rest of
// the process's life, so no lock file is ever left behind (a named mutex on
// Windows). False when another process holds it.
bool lock_folder(const std::string& folder);

struct LocalTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
// The system clock's local wall-clock date and time.
LocalTime local_time();

// Registers (enabled) or removes (disabled) the program for autostart with the
// desktop session. Failures are silent.
void set_autostart(bool enabled, const std::string& program_file);

}  // namespace pendolux::platform
