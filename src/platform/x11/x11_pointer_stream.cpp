// The pointer's motion as the RECORD extension reports it: a core MotionNotify
// for each position the server takes, device or XWarpPointer alike, with root
// coordinates, so positions need no questions to the server.
#include "platform/x11/x11_pointer_stream.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>

#include <atomic>
#include <cstdint>
#include <cstring>

#include "platform/x11/server_time.h"
#include "platform/x11/x11_connection.h"

namespace pendolux::x11 {
namespace {

struct PointerStream {
    Display* control = nullptr;  // owns the context: the query connection, open for good
    Display* data = nullptr;     // carries the recorded events
    XRecordContext context = 0;
    std::vector<platform::TimedInput> positions;  // read, not yet taken
    bool moved = false;
};

PointerStream* stream = nullptr;  // set once before the sampler starts
std::atomic<bool> stream_running{false};

// Wire layout of a core pointer event: type at 0, time at 4, root x and y at 20 and 22.
constexpr std::size_t time_at = 4, root_x_at = 20, root_y_at = 22;

void take_recorded(XPointer, XRecordInterceptData* data) {
    if (data->category == XRecordFromServer && data->data_len * 4 >= sizeof(xEvent)) {
        const unsigned char* event = data->data;
        if ((event[0] & 0x7F) == MotionNotify) {
            std::uint32_t time = 0;
            std::int16_t x = 0, y = 0;
            std::memcpy(&time, event + time_at, sizeof time);
            std::memcpy(&x, event + root_x_at, sizeof x);
            std::memcpy(&y, event + root_y_at, sizeof y);
            stream->positions.push_back(
                {server_time_line().place(time), platform::TimedInput::Kind::pointer, 0, {x, y}});
            stream->moved = true;
        }
    }
    XRecordFreeData(data);
}

}  // namespace

bool open_pointer_stream(Display* control) {
    int major = 0, minor = 0;
    if (control == nullptr || !XRecordQueryVersion(control, &major, &minor)) return false;
    Display* data = XOpenDisplay(nullptr);
    if (data == nullptr) return false;
    adopt_connection(data);
    XRecordRange* range = XRecordAllocRange();
    range->device_events.first = MotionNotify;
    range->device_events.last = MotionNotify;
    XRecordClientSpec clients = XRecordAllClients;
    const XRecordContext context = XRecordCreateContext(control, 0, &clients, 1, &range, 1);
    XFree(range);
    XSync(control, False);
    auto* opened = new PointerStream;  // lives as long as the process
    opened->control = control;
    opened->data = data;
    opened->context = context;
    if (context == 0 || !XRecordEnableContextAsync(data, context, take_recorded, nullptr)) {
        delete opened;
        if (context != 0) XRecordFreeContext(control, context);
        XCloseDisplay(data);
        return false;
    }
    stream = opened;
    stream_running.store(true);
    return true;
}

int pointer_stream_fd() { return stream_running.load() ? ConnectionNumber(stream->data) : -1; }

bool read_pointer_stream() {
    if (!stream_running.load()) return false;
    XRecordProcessReplies(stream->data);
    if (connection_lost(stream->data)) stream_running.store(false);
    const bool moved = stream->moved;
    stream->moved = false;
    return moved;
}

void take_streamed_positions(std::vector<platform::TimedInput>& into) {
    if (stream == nullptr) return;
    into.insert(into.end(), stream->positions.begin(), stream->positions.end());
    stream->positions.clear();
}

}  // namespace pendolux::x11
