#include "gui/qt/exit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <mutex>

#include "platform/native_window.h"

namespace pendolux::gui {
namespace {

int signal_pipe[2] = {-1, -1};

void on_exit_signal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signal_pipe[1], &byte, 1);
}

// Set once before any exit path can run; never destroyed.
std::function<void()>* saving = nullptr;

[[noreturn]] void save_and_end() {
    // Never unlocked: every later caller, on any thread, waits here until the
    // first one has saved and ended the process.
    static std::mutex* const one_at_a_time = new std::mutex;
    one_at_a_time->lock();
    if (saving != nullptr) (*saving)();
    std::fflush(nullptr);
    std::_Exit(0);
}

void save_and_end_at_exit() { save_and_end(); }

// The toolkit calls exit() when its connection breaks. Handlers registered
// later run first, so ours go in once the toolkit is up: they run before any
// static destructor of the toolkit's, and skip them all. One copy per thread
// that might call exit() at the same moment, each taking the next handler.
void claim_exit_paths() {
    platform::end_on_display_loss(save_and_end);
    for (int copy = 0; copy < 4; ++copy) std::atexit(save_and_end_at_exit);
}

}  // namespace

void route_display_loss(std::function<void()> save) {
    saving = new std::function<void()>(std::move(save));
    claim_exit_paths();
    // Checked again once the loop runs: the toolkit may have set its own
    // Xlib handler anew while it came up.
    QTimer::singleShot(0, [] { claim_exit_paths(); });
}

void route_exit_signals(std::function<void()> on_signal) {
    if (::pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [on_signal = std::move(on_signal)] {
        char byte;
        while (::read(signal_pipe[0], &byte, 1) > 0) {}
        on_signal();
    });
    struct sigaction action {};
    action.sa_handler = on_exit_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal_number, &action, nullptr);
    // A write to a display that has gone away would otherwise kill the
    // process before the toolkit's exit path saves the record.
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace pendolux::gui
