#pragma once
// The sampler's reports of changed totals: at most one per face period, and
// none later than a face period after the change. Sampler thread only.
#include <chrono>

#include "core/measure/sampler_cycle.h"

namespace pendolux {

class ChangeReports {
public:
    using Clock = std::chrono::steady_clock;
    using Milliseconds = sampler_pacing::Milliseconds;

    static Milliseconds since(Clock::time_point then) {
        return std::chrono::duration_cast<Milliseconds>(Clock::now() - then);
    }

    // Something a report would show has changed.
    void changed() {
        if (!pending_) oldest_change_ = Clock::now();
        pending_ = true;
    }
    bool pending() const { return pending_; }
    // Since the oldest change still to be reported (while pending).
    Milliseconds since_unreported_change() const { return since(oldest_change_); }

    // Reports when one is due.
    void report_if_due() {
        if (!sampler_pacing::report_due(pending_, since(last_report_))) return;
        last_report_ = Clock::now();
        pending_ = false;
        report_change();
    }

private:
    Clock::time_point last_report_ = Clock::now() - sampler_pacing::face_period;
    bool pending_ = false;
    Clock::time_point oldest_change_;
};

}  // namespace pendolux
