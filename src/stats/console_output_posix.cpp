#include "stats/console_output.h"

namespace pendolux::stats {

// A terminal here takes UTF-8 as it is.
void prepare_console_output() {}

}  // namespace pendolux::stats
