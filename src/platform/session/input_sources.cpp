// The platform's input calls, answered by the sources the session offers.
// The choice is made once, in open_input_sources, before the sampler starts.
#include "platform/session/input_sources.h"

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "platform/dbus/compositor_helpers.h"
#include "platform/dbus/position_service.h"
#include "platform/files.h"
#include "platform/inputd/count_source.h"
#include "platform/platform.h"
#include "platform/session/session_lock.h"
#include "platform/x11/key_state.h"
#include "platform/x11/x11_input.h"
#include "platform/x11/x11_pointer_requests.h"
#include "platform/x11/x11_pointer_stream.h"

namespace pendolux::session {
namespace {

using Coverage = platform::InputCoverage;

InputPlan plan;                           // set once before the sampler starts
Coverage coverage;                        // likewise
std::atomic<bool> positions_open{false};  // the bus connection still serves positions

// The count source for keys and clicks on Wayland, the input service: a
// descriptor the sampler waits on beside the others (with a timeout while a
// new connect is due), and a take that applies the keystrokes and clicks
// counted since the last take (and the per-minute tallies per key).
count_source::Wish count_source_poll() { return count_source::poll_wish(); }
void take_counts() { count_source::take_counts(); }

// A change of the lock ends the wait: the sampler settles the hold at once,
// so the next input after an unlock counts.
bool lock_changed(const pollfd& lock) {
    if (lock.revents == 0) return false;
    session_lock::take_wake();
    return true;
}

// Without positions only the count source is waited on, until the deadline.
bool wait_for_counts(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        if (count_source::counts_waiting()) return true;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        const count_source::Wish counts = count_source_poll();
        int wait = static_cast<int>(left.count());
        if (counts.timeout_ms >= 0) wait = std::min(wait, counts.timeout_ms);
        pollfd wanted[2] = {{counts.fd, POLLIN, 0}, {session_lock::wake_fd(), POLLIN, 0}};
        if (::poll(wanted, 2, wait) < 0 && errno != EINTR) {
            std::this_thread::sleep_until(deadline);
            return false;
        }
        if (lock_changed(wanted[1])) return false;
    }
}

Coverage::HelperState helper_state(dbus::HelperState state) {
    switch (state) {
    case dbus::HelperState::running: return Coverage::HelperState::running;
    case dbus::HelperState::started_now: return Coverage::HelperState::started_now;
    case dbus::HelperState::after_next_login: return Coverage::HelperState::after_next_login;
    case dbus::HelperState::not_installed: return Coverage::HelperState::not_installed;
    case dbus::HelperState::switched_off: return Coverage::HelperState::switched_off;
    case dbus::HelperState::failed: return Coverage::HelperState::failed;
    }
    return Coverage::HelperState::failed;
}

// The compositor's helper is switched on at the first start on that desktop
// only: one the user switched off later stays off. Remembered in the per-user
// data folder.
bool first_start_with(const char* marker_name) {
    const std::string folder = platform::user_data_folder();
    if (folder.empty()) return false;
    const std::string marker = folder + marker_name;
    if (platform::path_exists(marker)) return false;
    return platform::make_folders(folder) && static_cast<bool>(platform::create_for_writing(marker));
}

void open_wayland_sources() {
    coverage.wayland = true;
    coverage.keystrokes = false;
    coverage.clicks = false;
    coverage.distance = false;
    count_source::open();
    positions_open.store(plan.compositor_positions && dbus::open_position_service());
    sd_bus* bus = dbus::position_service_bus();
    switch (plan.desktop) {
    case Desktop::gnome:
        coverage.helper = Coverage::PositionHelper::gnome_extension;
        coverage.helper_state =
            helper_state(dbus::start_gnome_extension(bus, first_start_with("gnome-extension-switched-on")));
        break;
    case Desktop::kde:
        coverage.helper = Coverage::PositionHelper::kwin_script;
        coverage.helper_state = helper_state(dbus::start_kwin_script(bus, first_start_with("kwin-script-switched-on")));
        break;
    case Desktop::wlroots:
    case Desktop::other: coverage.helper = Coverage::PositionHelper::no_compositor_source; break;
    }
    const bool helper_runs = coverage.helper_state == Coverage::HelperState::running ||
                             coverage.helper_state == Coverage::HelperState::started_now;
    coverage.distance =
        positions_open.load() && coverage.helper != Coverage::PositionHelper::no_compositor_source && helper_runs;
}

// Waits on the bus (and the count source's slot) until positions are
// waiting or the deadline passes.
bool wait_for_positions(int timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        if (!positions_open.load() || !dbus::process_position_service()) {
            positions_open.store(false);
            return wait_for_counts(deadline);
        }
        if (dbus::positions_waiting() || count_source::counts_waiting()) return true;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        const dbus::PollWish wish = dbus::position_service_poll();
        int wait = static_cast<int>(left.count());
        if (wish.timeout_ms >= 0) wait = std::min(wait, wish.timeout_ms);
        const count_source::Wish counts = count_source_poll();
        if (counts.timeout_ms >= 0) wait = std::min(wait, counts.timeout_ms);
        pollfd wanted[3] = {{wish.fd, wish.events, 0}, {counts.fd, POLLIN, 0}, {session_lock::wake_fd(), POLLIN, 0}};
        if (::poll(wanted, 3, wait) < 0 && errno != EINTR) {
            std::this_thread::sleep_until(deadline);
            return false;
        }
        if (lock_changed(wanted[2])) return false;
    }
}

}  // namespace

void open_input_sources(_XDisplay* query) {
    plan = plan_input(environment());
    session_lock::start();
    if (plan.wayland) {
        open_wayland_sources();
        return;
    }
    // With the pointer stream the input connection need not report motion
    // too, and no one asks for the pointer's position.
    const bool streamed = x11::open_pointer_stream(query);
    // Without it the gadget runs, counting no keys or clicks.
    const bool raw_input = x11::open_input_connection(query, !streamed);
    // The sampler asks for positions only where they do not all arrive timed.
    if (!streamed || !raw_input) x11::open_pointer_requests();
}

}  // namespace pendolux::session

namespace pendolux::platform {

std::int16_t async_key_state(int code) { return x11::key_state::query(code); }

bool wait_for_input(int timeout_ms) {
    if (session::plan.wayland) return session::wait_for_positions(timeout_ms);
    return x11::wait_for_xinput(timeout_ms);
}

bool apply_input() { return !session::plan.wayland && x11::apply_xinput(); }

PointerWatch pointer_watch() { return {}; }

bool input_available() { return session::plan.wayland || x11::xinput_running(); }

// On Wayland all input arrives timed, or none does: the sampler then rests
// instead of polling positions XWayland does not know.
bool input_timed() { return session::plan.wayland || x11::xinput_timed(); }

void take_timed_input(std::vector<TimedInput>& into) {
    if (!session::plan.wayland) {
        x11::take_timed_xinput(into);
        return;
    }
    session::take_counts();
    if (!session::positions_open.load()) return;
    if (!dbus::process_position_service()) session::positions_open.store(false);
    dbus::take_positions(into);
}

InputCoverage input_coverage() {
    InputCoverage now = session::coverage;
    if (now.wayland && dbus::positions_seen()) now.distance = true;
    if (now.wayland) {
        const count_source::Counting counting = count_source::counting_state();
        now.keystrokes = now.clicks = counting == count_source::Counting::yes;
        now.counts_refused = counting == count_source::Counting::refused;
    }
    return now;
}

}  // namespace pendolux::platform
