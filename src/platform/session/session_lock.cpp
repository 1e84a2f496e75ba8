// Whether the session is locked: not yet watched on Linux.
#include "platform/platform.h"

namespace pendolux::platform {

bool take_session_locked() { return false; }

}  // namespace pendolux::platform
