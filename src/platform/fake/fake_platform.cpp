/*
 * Stands in for the platform functions in tests, keeping everything in memory. Tests set facts
 * through the fake_platform functions, and the platform functions read them back. All state lives
 * in one FakeState behind one mutex, and nearly every function takes that mutex. Input changes
 * bump a counter and notify input_signal, and wait_for_input compares that counter with the count
 * it last saw. With deferred input, key changes wait in a queue until apply_input or
 * take_timed_input applies them. Press bits are tracked per querying thread, and reset() bumps a
 * generation number so that each thread clears its own record at its next query.
 */
#include "platform/fake/fake_platform.h"
#include "platform/files.h"
#include "platform/lock_latch.h"
#include "platform/native_window.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace pendolux {
namespace {

// The session's lock, latched as the real platforms latch it.
platform::LockLatch session_lock;

// Key codes run from 0 to 255. The setters and queries ignore codes outside that range, or answer
// 0 for them.
constexpr int code_count = 256;

struct FakeState {
    std::mutex lock;
    platform::DisplaySize display{1680, 1050};
    platform::Point pointer{};
    std::array<bool, code_count> down{};
    // Counts every press since reset. async_key_state compares this count with the calling
    // thread's seen_presses to set the pressed-since bit.
    std::array<std::uint32_t, code_count> presses{};
    std::string folder = "/tmp/";
    platform::LocalTime time{2009, 12, 24, 8, 5, 9};
    bool input_available = true;
    platform::InputCoverage coverage{};
    bool autostart = false;
    std::string autostart_file;
    int pointer_queries = 0;
    bool answer_waiting = false;
    platform::Point answer{};
    // Key changes wake a thread in wait_for_input, as input events do.
    std::condition_variable input_signal;
    std::uint64_t inputs = 0;
    // wait_for_input reports input while inputs differs from this. Every path that counts as input
    // increments inputs.
    std::uint64_t inputs_seen = 0;
    // With deferred input, key changes wait for apply_input as X events do.
    bool defer_input = false;
    struct KeyChange {
        int code;
        bool tap;
        bool down;
    };
    std::vector<KeyChange> queued;
    // Cleared by both apply_input and take_timed_input.
    bool pointer_moved = false;  // by a device, since the last apply_input
    fake_platform::InputMode input_mode = fake_platform::InputMode::wakes_on_input;
    int input_waits = 0;
    platform::PointerWatch pointer_watch;
    std::array<int, code_count> key_queries{};
    // Timed: every change is input with its time, a program's pointer moves too.
    bool timed = false;
    std::vector<platform::TimedInput> timed_inputs;  // not yet taken
    bool can_show_pixels = false;
    bool display_busy = false;
    bool display_stalled = false;
    // The number of show_pixels calls currently blocked on display_stalled.
    int stalled_puts = 0;
    std::condition_variable stall_ended;
    std::function<void()> pointer_reading_hook;
    std::vector<std::uintptr_t> taskbar_exclusions;
    std::vector<fake_platform::ShownPixels> shown;
    std::string user_data_folder;
    // These three sets hold folders with a trailing slash added by with_slash, so "/a" and "/a/"
    // name the same entry.
    std::set<std::string> unwritable_folders;
    std::set<std::string> locked_elsewhere;
    std::set<std::string> locked_here;
};

// "/tmp" becomes "/tmp/", while "" stays empty.
std::string with_slash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    return folder;
}

FakeState& state() {
    // Never destroyed: a sampler thread may still use it while the process exits.
    static FakeState* const instance = new FakeState;
    return *instance;
}

// Per querying thread: the press count seen at its previous query of each code.
thread_local std::array<std::uint32_t, code_count> seen_presses{};
// reset() cannot reach other threads' thread_local arrays. Each thread compares its
// seen_generation with this at its next query and clears its own seen_presses if they differ.
std::atomic<std::uint64_t> generation{0};
thread_local std::uint64_t seen_generation = 0;

// Under the state lock.
void change_key(const FakeState::KeyChange& change) {
    FakeState& s = state();
    // A tap counts a press without changing down, so the next query sees the pressed bit but not
    // the down bit.
    if (change.tap) {
        ++s.presses[change.code];
        return;
    }
    // Only a change from up to down counts. A second down in a row adds nothing, so the sequence
    // down, down, up counts one press.
    if (change.down && !s.down[change.code]) ++s.presses[change.code];
    s.down[change.code] = change.down;
}

std::int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Under the state lock.
void note_timed(const platform::TimedInput& input) {
    FakeState& s = state();
    if (s.timed) s.timed_inputs.push_back(input);
}

// Under the state lock.
void input_event(const FakeState::KeyChange& change) {
    FakeState& s = state();
    using Kind = platform::TimedInput::Kind;
    const std::int64_t now = now_ms();
    // A tap records both a down and an up with the same time. Entries are timed when the call is
    // made, even when the change itself is deferred.
    if (change.tap || change.down) note_timed({now, Kind::code_down, change.code, {}});
    if (change.tap || !change.down) note_timed({now, Kind::code_up, change.code, {}});
    if (s.defer_input) {
        s.queued.push_back(change);
    } else {
        change_key(change);
    }
    // Deferred changes also wake the waiter, just as an event arrives before it is applied.
    ++s.inputs;
    s.input_signal.notify_all();
}

}  // namespace

namespace fake_platform {

void reset() {
    FakeState& s = state();
    std::lock_guard guard(s.lock);
    s.display = {1680, 1050};
    s.pointer = {};
    s.down.fill(false);
    s.presses.fill(0);
    s.folder = "/tmp/";
    s.time = {2009, 12, 24, 8, 5, 9};
    s.input_available = true;
    // Reporting false and then taking it leaves no lock from before reset() waiting to be taken.
    session_lock.report(false);
    session_lock.take();
    s.coverage = {};
    s.autostart = false;
    s.autostart_file.clear();
    s.pointer_queries = 0;
    s.answer_waiting = false;
    // inputs is not zeroed. Instead inputs_seen catches up, so input from before the reset does
    // not wake the next wait.
    s.inputs_seen = s.inputs;
    s.defer_input = false;
    s.queued.clear();
    s.pointer_moved = false;
    s.input_mode = InputMode::wakes_on_input;
    s.input_waits = 0;
    s.pointer_watch = {};
    s.key_queries.fill(0);
    s.timed = false;
    s.timed_inputs.clear();
    s.can_show_pixels = false;
    s.display_busy = false;
    s.display_stalled = false;
    // Wakes any put blocked in show_pixels, which now sees the stall ended.
    s.stall_ended.notify_all();
    s.pointer_reading_hook = nullptr;
    s.taskbar_exclusions.clear();
    s.shown.clear();
    s.user_data_folder.clear();
    s.unwritable_folders.clear();
    s.locked_elsewhere.clear();
    s.locked_here.clear();
    ++generation;
    // Called with state().lock held, so it takes monitors_lock second.
    set_monitors({});
}

void set_display_size(int width, int height) {
    std::lock_guard guard(state().lock);
    state().display = {width, height};
}

void set_pointer(int x, int y) {
    FakeState& s = state();
    std::lock_guard guard(s.lock);
    s.pointer = {x, y};
    // A program's move counts as input only when input is timed or when every move wakes.
    // Otherwise only the position changes.
    if (!s.timed && !s.pointer_watch.every_move_wakes) return;
    if (s.timed) note_timed({now_ms(), platform::TimedInput::Kind::pointer, 0, {x, y}});
    s.pointer_moved = true;
    ++s.inputs;
    s.input_signal.notify_all();
}

void time_input() {
    std::lock_guard guard(state().lock);
    state().timed = true;
}

void add_timed_input(const std::vector<platform::TimedInput>& inputs) {
    FakeState& s = state();
    std::lock_guard guard(s.lock);
    // Appended even when time_input was not called, and it always wakes the waiter.
    s.timed_inputs.insert(s.timed_inputs.end(), inputs.begin(), inputs.end());
    ++s.inputs;
    s.input_signal.notify_all();
}

int timed_inputs_waiting() {
    std::lock_guard guard(state().lock);
    return static_cast<int>(state().timed_inputs.size());
}

void move_pointer(int x, int y) {
    FakeState& s = state();
    std::lock_guard guard(s.lock);
    s.pointer = {x, y};
    // Recorded only when timed, but the move always counts as input and wakes the waiter.
    note_timed({now_ms(), platform::TimedInput::Kind::pointer, 0, {x, y}});
    s.pointer_moved = true;
    ++s.inputs;
    s.input_signal.notify_all();
}

void set_key_down(int code, bool down) {
    if (code < 0 || code >= code_count) return;
    std::lock_guard guard(state().lock);
    input_event({code, false, down});
}

void tap_key(int code) {
    if (code < 0 || code >= code_count) return;
    std::lock_guard guard(state().lock);
    input_event({code, true, false});
}

void defer_input() {
    std::lock_guard guard(state().lock);
    state().defer_input = true;
}

void set_input_mode(InputMode mode) {
    std::lock_guard guard(state().lock);
    state().input_mode = mode;
}

void set_pointer_watch(const platform::PointerWatch& watch) {
    std::lock_guard guard(state().lock);
    state().pointer_watch = watch;
}

int input_waits() {
    std::lock_guard guard(state().lock);
    return state().input_waits;
}

int key_queries(int code) {
    if (code < 0 || code >= code_count) return 0;
    std::lock_guard guard(state().lock);
    return state().key_queries[code];
}

void set_executable_folder(const std::string& folder) {
    std::lock_guard guard(state().lock);
    state().folder = folder;
}

void set_local_time(const platform::LocalTime& time) {
    std::lock_guard guard(state().lock);
    state().time = time;
}

void set_input_coverage(const platform::InputCoverage& coverage) {
    std::lock_guard guard(state().lock);
    state().coverage = coverage;
}

void set_session_locked(bool locked) {
    std::lock_guard guard(state().lock);
    session_lock.report(locked);
    // A lock change wakes the sampler, as the platform's watch does.
    ++state().inputs;
    state().input_signal.notify_all();
}

void set_input_available(bool available) {
    std::lock_guard guard(state().lock);
    state().input_available = available;
}

void set_user_data_folder(const std::string& folder) {
    std::lock_guard guard(state().lock);
    state().user_data_folder = folder;
}

void set_folder_writable(const std::string& folder, bool writable) {
    std::lock_guard guard(state().lock);
    if (writable) {
        state().unwritable_folders.erase(with_slash(folder));
    } else {
        state().unwritable_folders.insert(with_slash(folder));
    }
}

void hold_folder_lock_elsewhere(const std::string& folder) {
    std::lock_guard guard(state().lock);
    state().locked_elsewhere.insert(with_slash(folder));
}

bool folder_locked_here(const std::string& folder) {
    std::lock_guard guard(state().lock);
    return state().locked_here.count(with_slash(folder)) != 0;
}

bool autostart_enabled() {
    std::lock_guard guard(state().lock);
    return state().autostart;
}

std::string autostart_program_file() {
    std::lock_guard guard(state().lock);
    return state().autostart_file;
}

int pointer_queries() {
    std::lock_guard guard(state().lock);
    return state().pointer_queries;
}

void set_can_show_pixels(bool can) {
    std::lock_guard guard(state().lock);
    state().can_show_pixels = can;
}

void set_display_busy(bool busy) {
    std::lock_guard guard(state().lock);
    state().display_busy = busy;
}

void set_display_stalled(bool stalled) {
    std::lock_guard guard(state().lock);
    state().display_stalled = stalled;
    state().stall_ended.notify_all();
}

int stalled_puts() {
    std::lock_guard guard(state().lock);
    return state().stalled_puts;
}

std::vector<std::uintptr_t> take_taskbar_exclusions() {
    std::lock_guard guard(state().lock);
    return std::exchange(state().taskbar_exclusions, {});
}

void set_pointer_reading_hook(std::function<void()> hook) {
    std::lock_guard guard(state().lock);
    state().pointer_reading_hook = std::move(hook);
}

std::vector<ShownPixels> take_shown_pixels() {
    std::lock_guard guard(state().lock);
    return std::exchange(state().shown, {});
}

}  // namespace fake_platform

namespace platform {

bool initialise() { return true; }

DisplaySize primary_display_size() {
    std::lock_guard guard(state().lock);
    return state().display;
}

// The hook is copied out under the lock and run without it, so it can call functions that take the
// lock, which is not recursive.
Point pointer_position() {
    std::function<void()> hook;
    {
        std::lock_guard guard(state().lock);
        hook = state().pointer_reading_hook;
    }
    if (hook) hook();
    std::lock_guard guard(state().lock);
    ++state().pointer_queries;
    return state().pointer;
}

std::int16_t async_key_state(int code) {
    if (code < 0 || code >= code_count) return 0;
    // This thread's record dates from before the last reset(), so its stale counts are cleared
    // before the comparison.
    if (seen_generation != generation.load()) {
        seen_presses.fill(0);
        seen_generation = generation.load();
    }
    std::lock_guard guard(state().lock);
    FakeState& s = state();
    ++s.key_queries[code];
    // Returns before seen_presses is updated, so a press made while input is unavailable still
    // shows once input is available again. The query still counts.
    if (!s.input_available) return 0;
    // 0x8000 cast to int16 reads as negative, so a down key gives a negative result.
    std::uint16_t result = s.down[code] ? 0x8000 : 0;
    // After tap_key(5), the first query of 5 from a thread gives 0x0001 and the second gives 0. In
    // polls mode the bit never shows.
    if (s.presses[code] != seen_presses[code] && s.input_mode == fake_platform::InputMode::wakes_on_input)
        result |= 0x0001;
    seen_presses[code] = s.presses[code];
    return static_cast<std::int16_t>(result);
}

void request_pointer_position() {
    std::lock_guard guard(state().lock);
    ++state().pointer_queries;
    // The answer is the position at the time of the request. take_pointer_position then hands it
    // over once.
    state().answer = state().pointer;
    state().answer_waiting = true;
}

bool take_pointer_position(Point& position) {
    std::lock_guard guard(state().lock);
    if (!state().answer_waiting) return false;
    state().answer_waiting = false;
    position = state().answer;
    return true;
}

bool wait_for_input(int timeout_ms) {
    std::unique_lock guard(state().lock);
    FakeState& s = state();
    if (s.input_mode == fake_platform::InputMode::polls) {
        // Cannot tell input from none: back within one cycle, saying there may be some.
        s.input_signal.wait_for(guard, std::chrono::milliseconds(std::min(timeout_ms, 5)), [] { return false; });
        ++s.input_waits;
        s.inputs_seen = s.inputs;
        return true;
    }
    // Sleeps until the counter moves or the timeout ends. The check after the wait tells which
    // happened.
    s.input_signal.wait_for(guard, std::chrono::milliseconds(timeout_ms), [&s] { return s.inputs != s.inputs_seen; });
    const bool arrived = s.inputs != s.inputs_seen;
    s.inputs_seen = s.inputs;
    ++s.input_waits;
    return arrived;
}

bool apply_input() {
    std::lock_guard guard(state().lock);
    for (const auto& change : state().queued) change_key(change);
    state().queued.clear();
    const bool moved = std::exchange(state().pointer_moved, false);
    // True if a device moved the pointer since the last call. In polls mode it is always true,
    // because that mode cannot tell.
    return moved || state().input_mode == fake_platform::InputMode::polls;
}

PointerWatch pointer_watch() {
    std::lock_guard guard(state().lock);
    return state().pointer_watch;
}

bool input_available() {
    std::lock_guard guard(state().lock);
    return state().input_available;
}

bool take_session_locked() { return session_lock.take(); }

InputCoverage input_coverage() {
    std::lock_guard guard(state().lock);
    return state().coverage;
}

bool input_timed() {
    std::lock_guard guard(state().lock);
    return state().timed;
}

void take_timed_input(std::vector<TimedInput>& into) {
    FakeState& s = state();
    std::lock_guard guard(s.lock);
    // Applies deferred key changes and clears the moved flag as apply_input does, so a timed
    // caller does not also need apply_input.
    for (const auto& change : s.queued) change_key(change);
    s.queued.clear();
    s.pointer_moved = false;
    into.insert(into.end(), s.timed_inputs.begin(), s.timed_inputs.end());
    s.timed_inputs.clear();
}

std::string executable_folder() {
    std::lock_guard guard(state().lock);
    return state().folder;
}

std::string program_file() { return executable_folder() + "pendolux"; }

std::string user_data_folder() {
    std::lock_guard guard(state().lock);
    return state().user_data_folder;
}

bool make_folders(const std::string& folder) {
    std::error_code error;
    // Errors are swallowed. The result only says whether a directory exists afterwards, so a
    // folder that already exists gives true.
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
}

bool folder_writable(const std::string& folder) {
    {
        std::lock_guard guard(state().lock);
        // A mark applies before the filesystem is asked, so a marked folder that exists still
        // counts as unwritable.
        if (state().unwritable_folders.count(with_slash(folder)) != 0) return false;
    }
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(folder, error);
}

bool lock_folder(const std::string& folder) {
    // Locks are only recorded, not held on disk. Locking the same folder here twice succeeds both
    // times.
    std::lock_guard guard(state().lock);
    if (state().locked_elsewhere.count(with_slash(folder)) != 0) return false;
    state().locked_here.insert(with_slash(folder));
    return true;
}

LocalTime local_time() {
    std::lock_guard guard(state().lock);
    return state().time;
}

void set_autostart(bool enabled, const std::string& program_file) {
    std::lock_guard guard(state().lock);
    state().autostart = enabled;
    // Disabling clears the file, so autostart_program_file() reads empty.
    state().autostart_file = enabled ? program_file : std::string();
}

bool can_show_pixels(std::uintptr_t) {
    std::lock_guard guard(state().lock);
    return state().can_show_pixels;
}

bool show_pixels(std::uintptr_t native_window, int x, int y, int width, int height, const std::uint32_t* pixels,
                 int row_pixels, bool may_wait) {
    {
        std::unique_lock guard(state().lock);
        FakeState& s = state();
        // A put that may not wait is refused when the display is busy or stalled. A put that may
        // wait blocks only on a stall, never on busy.
        if (!may_wait && (s.display_busy || s.display_stalled)) return false;
        if (may_wait && s.display_stalled) {
            ++s.stalled_puts;
            s.stall_ended.wait(guard, [&s] { return !s.display_stalled; });
            --s.stalled_puts;
        }
    }
    fake_platform::ShownPixels shown{native_window, x, y, width, height, {}};
    // row_pixels is the stride: each row copies width pixels, starting at row * row_pixels. With
    // width 2, height 2 and row_pixels 4, elements 0, 1, 4 and 5 are kept.
    for (int row = 0; row < height; ++row)
        shown.pixels.insert(shown.pixels.end(), pixels + static_cast<std::ptrdiff_t>(row) * row_pixels,
                            pixels + static_cast<std::ptrdiff_t>(row) * row_pixels + width);
    // The lock is released while copying, so it is taken again to record the put.
    std::lock_guard guard(state().lock);
    state().shown.push_back(std::move(shown));
    return true;
}

// No display to lose.
void end_on_display_loss(void (*)()) {}

void exclude_from_taskbar(void*, std::uintptr_t native_window) {
    std::lock_guard guard(state().lock);
    state().taskbar_exclusions.push_back(native_window);
}

}  // namespace platform
}  // namespace pendolux
