#include "platform/x11/x11_connection.h"

#include <array>
#include <atomic>
#include <mutex>

#include "platform/native_window.h"

namespace pendolux::x11 {
namespace {

struct Adopted {
    std::atomic<Display*> display{nullptr};
    std::atomic<bool> lost{false};
};
std::array<Adopted, 4> adopted;
std::atomic<XIOErrorHandler> previous_handler{nullptr};
std::atomic<void (*)()> end_program{nullptr};

Adopted* find(Display* display) {
    for (Adopted& entry : adopted) {
        if (entry.display.load() == display) return &entry;
    }
    return nullptr;
}

// Process-wide Xlib handler. Our connections are marked lost and go on (their
// exit handler below keeps Xlib from calling exit()); the sampler thread that
// uses them must not end the process, the saving exit waits for it.
int on_io_error(Display* display) {
    if (Adopted* entry = find(display)) {
        entry->lost.store(true);
        return 0;
    }
    // The toolkit's connection: the one way out, instead of its exit(1).
    if (void (*end)() = end_program.load()) end();
    const XIOErrorHandler previous = previous_handler.load();
    return previous != nullptr ? previous(display) : 0;
}

// Per connection, called instead of exit(): Xlib then turns every later call
// on the connection into a no-op.
void keep_running(Display* display, void*) {
    if (Adopted* entry = find(display)) entry->lost.store(true);
}

// Installs on_io_error, keeping any other handler found in its place as the
// one to pass on to.
void claim_io_errors() {
    static std::mutex one_at_a_time;
    std::lock_guard guard(one_at_a_time);
    const XIOErrorHandler found = XSetIOErrorHandler(on_io_error);
    if (found != on_io_error) previous_handler.store(found);
}

}  // namespace

void adopt_connection(Display* display) {
    static std::once_flag once;
    std::call_once(once, claim_io_errors);
    for (Adopted& entry : adopted) {
        Display* expected = nullptr;
        if (entry.display.compare_exchange_strong(expected, display)) break;
    }
    XSetIOErrorExitHandler(display, keep_running, nullptr);
}

bool connection_lost(Display* display) {
    const Adopted* entry = find(display);
    return entry != nullptr && entry->lost.load();
}

}  // namespace pendolux::x11

namespace pendolux::platform {

void end_on_display_loss(void (*end_program)()) {
    x11::end_program.store(end_program);
    x11::claim_io_errors();
}

}  // namespace pendolux::platform
