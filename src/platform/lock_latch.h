#pragma once
// The session's lock as the sampler takes it: locked now, or at any time
// since its previous take, so input that came before an unlock was noticed
// is held too. Reported from any thread.
#include <atomic>

namespace pendolux::platform {

class LockLatch {
public:
    // True when the state changed.
    bool report(bool locked) {
        const unsigned old = locked ? bits_.fetch_or(now | since) : bits_.fetch_and(~now);
        return ((old & now) != 0) != locked;
    }

    bool take() {
        unsigned old = bits_.load();
        // The next interval begins in the state the session is in now.
        while (!bits_.compare_exchange_weak(old, (old & now) != 0 ? now | since : 0u)) {}
        return old != 0;
    }

private:
    static constexpr unsigned now = 1;
    static constexpr unsigned since = 2;
    std::atomic<unsigned> bits_{0};
};

}  // namespace pendolux::platform
