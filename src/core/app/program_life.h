#pragma once
// The program's life, the same for each front end: start-up in its fixed
// order, the timers, and quitting. The front end supplies what only it can do
// as a table of actions; the order and the saving are decided here.
#include <chrono>
#include <functional>

namespace pendolux {

namespace timer_period {
inline constexpr std::chrono::milliseconds usage_log{60000};
inline constexpr std::chrono::milliseconds save{5000};
// Main-loop passes, while one can do something.
inline constexpr std::chrono::milliseconds loop_pass{25};
}  // namespace timer_period

struct ShellActions {
    // First start only: returns after OK; then the settings dialog opens.
    std::function<void()> show_first_start_message;
    std::function<void()> open_settings_dialog;
    std::function<void()> load_skin_picture;
    std::function<void()> load_tray_icon_picture;
    std::function<void()> enter_program_folder;  // as the working directory
    std::function<bool()> create_meter;          // false: the program cannot run
    // Before the sampler starts: the pointer resting on the meter wakes the loop.
    std::function<void()> watch_meter_box;
    // The sampler's report of changed totals, from its thread.
    std::function<void()> totals_changed;
    std::function<void(std::chrono::milliseconds period, std::function<void()> tick)> start_timer;
    std::function<void()> create_menu;
    std::function<void()> add_tray_icon;
    std::function<void()> run_loop;  // does not return
    // After quit_saving: tray icon off, windows hidden, the process ended with 0.
    std::function<void()> end_process;
};

// Start-up, then the front end's loop. The front end has settled the data
// folder and started its toolkit before.
void run_program(const ShellActions& actions);

// Every way out ends here: quit_saving, then the front end's end_process.
[[noreturn]] void quit_program();

// Counts the input that has arrived and saves the record, but never before the
// record was loaded: a save then would overwrite config.dat with zeros. Any
// thread; a second caller waits for the first one's save.
void quit_saving();

}  // namespace pendolux
