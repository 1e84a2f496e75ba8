#include "core/app/meter_box_watch.h"

#include <atomic>
#include <cstdint>
#include <utility>

namespace pendolux {
namespace {

std::function<void()> wake_handler;  // set before the sampler starts
std::atomic<bool> armed{false};
// left in the high half, top in the low half: one atomic reading.
std::atomic<std::uint64_t> armed_place{0};

std::uint64_t pack(const MeterPlace& meter) {
    return (std::uint64_t{static_cast<std::uint32_t>(meter.left)} << 32) | static_cast<std::uint32_t>(meter.top);
}

MeterPlace unpack(std::uint64_t packed) {
    return {static_cast<int>(static_cast<std::int32_t>(packed >> 32)),
            static_cast<int>(static_cast<std::int32_t>(packed & 0xFFFFFFFFu))};
}

}  // namespace

void set_meter_box_wake(std::function<void()> wake) { wake_handler = std::move(wake); }

void arm_meter_box_watch(const MeterPlace& meter) {
    armed_place.store(pack(meter));
    armed.store(true);
}

void meter_box_pointer_read(int x, int y) {
    if (!armed.load(std::memory_order_relaxed)) return;
    if (!inside_meter_box(unpack(armed_place.load()), x, y)) return;
    if (armed.exchange(false) && wake_handler) wake_handler();
}

}  // namespace pendolux
