#pragma once
// X server times are milliseconds in 32 bits, which wrap every 49.7 days;
// the sampler's replay needs them on one unbroken line. Times read from two
// connections may come a little out of order, so each is taken as the
// nearest one to the time before. X-free, so it is tested without a server.
#include <cstdint>

namespace pendolux::x11 {

class ServerTimeLine {
public:
    std::int64_t place(std::uint32_t time) {
        if (!started_) {
            started_ = true;
            placed_ = time;
        } else {
            placed_ += static_cast<std::int32_t>(time - last_);
        }
        last_ = time;
        return placed_;
    }

private:
    bool started_ = false;
    std::uint32_t last_ = 0;
    std::int64_t placed_ = 0;
};

// The one line both input connections place their times on. Sampler thread.
ServerTimeLine& server_time_line();

}  // namespace pendolux::x11
