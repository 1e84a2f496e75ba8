#pragma once
// Waits for another thread's work without a fixed sleep: true as soon as the
// condition holds, false after five seconds.
#include <chrono>
#include <thread>

namespace pendolux::test {

template <typename Condition>
bool eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace pendolux::test
