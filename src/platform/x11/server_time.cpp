#include "platform/x11/server_time.h"

namespace pendolux::x11 {

ServerTimeLine& server_time_line() {
    static ServerTimeLine line;
    return line;
}

}  // namespace pendolux::x11
