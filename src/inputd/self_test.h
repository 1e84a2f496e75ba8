#pragma once

namespace pendolux::inputd {

// Counts on this machine's devices for a while and prints what it counted.
int run_self_test(int seconds);

}  // namespace pendolux::inputd
