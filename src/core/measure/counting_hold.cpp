#include "core/measure/counting_hold.h"

#include <atomic>

#include "platform/platform.h"

namespace pendolux {
namespace {

std::atomic<bool> paused{false};
std::atomic<bool> held{false};

}  // namespace

void set_counting_paused(bool on) { paused.store(on); }
bool counting_paused() { return paused.load(); }

bool counting_hold_wanted() {
    const bool locked = platform::take_session_locked();
    return locked || paused.load();
}

void hold_counting(bool on) { held.store(on); }
bool counting_held() { return held.load(); }

}  // namespace pendolux
