// Recorded evdev events through pipes into the service's reader and counter:
// they count what a poll of the same key state every 5 ms counts.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/input.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/measure/key_codes.h"
#include "inputd/evdev_virtual_keys.h"
#include "inputd/input_devices.h"
#include "inputd/key_counter.h"
#include "inputd/recorded_events.h"

namespace pendolux::inputd {
namespace {

using namespace test;
using input_counts::generic_alt;
using input_counts::generic_control;
using input_counts::generic_shift;

// One recorded device as count_through_pipes plays it: what it reports down when added and after a
// loss, its events, and whether it is unplugged.
struct Device {
    std::vector<std::uint16_t> down_at_start;  // what the device reports down when it appears
    std::vector<RecordedEvent> events;
    std::vector<std::uint16_t> down_after_loss;  // what it reports down after SYN_DROPPED
    std::int64_t removed_at = -1;                // unplugged then (-1: stays)
};

// The builders below each set one feature of a Device on top of its events.
Device typed(std::vector<RecordedEvent> events) {
    Device device;
    device.events = std::move(events);
    return device;
}
Device with_keys_down(std::vector<std::uint16_t> down, std::vector<RecordedEvent> events) {
    Device device = typed(std::move(events));
    device.down_at_start = std::move(down);
    return device;
}
Device losing_events(std::vector<RecordedEvent> events, std::vector<std::uint16_t> down_after) {
    Device device = typed(std::move(events));
    device.down_after_loss = std::move(down_after);
    return device;
}
Device unplugged(std::vector<RecordedEvent> events, std::int64_t at) {
    Device device = typed(std::move(events));
    device.removed_at = at;
    return device;
}

// Totals plus per-code presses, keyed by evdev code or generic modifier code, compared field by
// field.
struct Counts {
    std::uint64_t keystrokes = 0;
    std::uint64_t clicks = 0;
    std::map<std::uint16_t, std::uint32_t> tallies;
    bool operator==(const Counts&) const = default;
};

// gtest prints Counts this way in failure messages.
void PrintTo(const Counts& c, std::ostream* out) {
    *out << "keys " << c.keystrokes << ", clicks " << c.clicks << ", tallies";
    for (const auto& [code, presses] : c.tallies) *out << ' ' << code << ':' << presses;
}

// Writes every device's events into its pipe, reads them all back the way
// the service does and counts them.
Counts count_through_pipes(const std::vector<Device>& devices) {
    // Each device gets its own nonblocking pipe. The reader adds the read end while the probe
    // reports down_at_start for it.
    FakeProbe::reset();
    KeyCounter counter;
    InputDevices reader(counter, FakeProbe::probe());
    std::vector<int> read_ends;
    std::vector<int> write_ends;
    for (const Device& device : devices) {
        int ends[2];
        EXPECT_EQ(pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
        FakeProbe::down[ends[0]] = device.down_at_start;
        EXPECT_TRUE(reader.add(ends[0], 0));
        // Swapped after add, so any later probe for this descriptor, as after SYN_DROPPED, reports
        // the keys down after the loss.
        FakeProbe::down[ends[0]] = device.down_after_loss;
        read_ends.push_back(ends[0]);
        write_ends.push_back(ends[1]);
    }
    std::vector<KeyEvent> events;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        write_events(write_ends[i], devices[i].events);
        // Closing the write end lets the read see end of file. The read is given the time of
        // removal, or -1 for a device that stays.
        if (devices[i].removed_at >= 0) {
            close(write_ends[i]);
            write_ends[i] = -1;
        }
        reader.read(read_ends[i], events, devices[i].removed_at);
    }
    // Merges the devices by time. Being stable, it keeps events with equal times in device order,
    // as the timeline in the random test does.
    std::stable_sort(events.begin(), events.end(),
                     [](const KeyEvent& a, const KeyEvent& b) { return a.time_ms < b.time_ms; });
    counter.take(events);
    // Advanced far past every event, so all pending minutes are closed and handed out.
    counter.advance_to(1'000'000'000);
    for (const int fd : write_ends)
        if (fd >= 0) close(fd);
    const CountedTotals totals = counter.take_totals();
    Counts counts{totals.keystrokes, totals.clicks, {}};
    for (const input_counts::KeyTally& tally : counter.take_tallies()) counts.tallies[tally.code] = tally.presses;
    return counts;
}

// Press and release held 40 ms by default, each followed by a sync report.
std::vector<RecordedEvent> tap(std::int64_t ms, std::uint16_t code, std::int64_t hold = 40) {
    return {key(ms, code, 1), report(ms), key(ms + hold, code, 0), report(ms + hold)};
}

std::vector<RecordedEvent> joined(std::initializer_list<std::vector<RecordedEvent>> parts) {
    std::vector<RecordedEvent> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct Case {
    std::string name;
    std::vector<Device> devices;
    Counts expected;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case cases[] = {
    {"repeat_never_counts",
     {typed({key(0, KEY_A, 1), key(250, KEY_A, 2), key(283, KEY_A, 2), key(316, KEY_A, 2), key(400, KEY_A, 0)})},
     {1, 0, {{KEY_A, 1}}}},
    {"taps_within_one_step_read_as_one_press",
     {typed({key(1, KEY_B, 1), key(2, KEY_B, 0), key(3, KEY_B, 1), key(4, KEY_B, 0), key(20, KEY_B, 1),
             key(21, KEY_B, 0)})},
     {2, 0, {{KEY_B, 2}}}},
    {"lost_events_resync_without_counting",
     // A was down; during the loss it went up and B went down: B's press is not
     // counted, its next one is.
     {losing_events(joined({{key(0, KEY_A, 1), dropped(10), key(11, KEY_C, 1), report(20)},
                            {key(100, KEY_B, 0), report(100)},
                            tap(200, KEY_B)}),
                    {KEY_B})},
     {2, 0, {{KEY_A, 1}, {KEY_B, 1}}}},
    {"keys_down_when_the_device_appears_count_nothing",
     {with_keys_down({KEY_LEFTSHIFT, KEY_Q},
                     joined({{key(50, KEY_LEFTSHIFT, 0), key(60, KEY_Q, 0)}, tap(100, KEY_C), tap(200, KEY_Q)}))},
     {2, 0, {{KEY_C, 1}, {KEY_Q, 1}}}},
    {"two_devices_interleaved",
     {typed(joined({tap(0, KEY_A, 30), tap(20, KEY_S, 40), tap(300, KEY_X, 100)})),
      typed(joined({tap(10, BTN_LEFT, 30), tap(350, KEY_X, 100)}))},
     // X held on both keyboards at once reads down throughout: one press.
     {3, 1, {{KEY_A, 1}, {KEY_S, 1}, {KEY_X, 1}, {BTN_LEFT, 1}}}},
    {"a_device_removed_mid_press_releases_its_keys",
     {unplugged({key(0, KEY_D, 1), report(0)}, 100), typed(tap(200, KEY_D))},
     {2, 0, {{KEY_D, 2}}}},
    {"buttons_1_2_3_and_the_extra_ones_are_clicks",
     {typed(joined({tap(0, BTN_LEFT),
                    tap(100, BTN_RIGHT),
                    tap(200, BTN_MIDDLE),
                    tap(300, BTN_SIDE),
                    tap(400, BTN_EXTRA),
                    tap(500, BTN_TOUCH),
                    tap(600, BTN_TOOL_FINGER),
                    {{700, EV_REL, REL_WHEEL, 1}, report(700)}}))},
     {0,
      5,
      {{BTN_LEFT, 1},
       {BTN_RIGHT, 1},
       {BTN_MIDDLE, 1},
       {BTN_SIDE, 1},
       {BTN_EXTRA, 1},
       {BTN_TOUCH, 1},
       {BTN_TOOL_FINGER, 1}}}},
    {"modifiers_count_once_each_and_left_ctrl_not_at_all",
     {typed(joined({tap(0, KEY_LEFTSHIFT), tap(100, KEY_RIGHTSHIFT), tap(200, KEY_LEFTCTRL), tap(300, KEY_RIGHTCTRL),
                    tap(400, KEY_LEFTALT), tap(500, KEY_RIGHTALT),
                    // Both shifts overlapping: Shift reads down throughout.
                    tap(600, KEY_LEFTSHIFT, 100), tap(650, KEY_RIGHTSHIFT, 100)}))},
     {6,
      0,
      {{KEY_LEFTSHIFT, 2},
       {KEY_RIGHTSHIFT, 2},
       {KEY_LEFTCTRL, 1},
       {KEY_RIGHTCTRL, 1},
       {KEY_LEFTALT, 1},
       {KEY_RIGHTALT, 1},
       {generic_shift, 3},
       {generic_control, 2},
       {generic_alt, 2}}}},
    {"unknown_keys_are_tallied_but_not_counted",
     {typed(joined({tap(0, KEY_FN), tap(100, 0x2ff)}))},
     {0, 0, {{KEY_FN, 1}, {0x2ff, 1}}}},
};

class RecordedDevices : public testing::TestWithParam<Case> {};

TEST_P(RecordedDevices, CountAsThePollDoes) { EXPECT_EQ(count_through_pipes(GetParam().devices), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, RecordedDevices, testing::ValuesIn(cases),
                         [](const auto& info) { return info.param.name; });

// The press goes down at 1 s, inside the first minute of 60 000 ms, and counts there. Its release
// at 65 s, in the next minute, adds nothing.
TEST(KeyCounter, APressHeldAcrossTheMinuteCountsOnceInTheMinuteItWentDown) {
    KeyCounter counter;
    const std::vector<KeyEvent> down = {{1000, KEY_A, true}};
    counter.take(down);
    counter.advance_to(60'000);
    EXPECT_EQ(counter.take_totals().keystrokes, 1u);
    EXPECT_EQ(counter.take_tallies(), (std::vector<input_counts::KeyTally>{{KEY_A, 1}}));
    const std::vector<KeyEvent> later = {{61'000, KEY_S, true}, {65'000, KEY_A, false}, {66'000, KEY_S, false}};
    counter.take(later);
    counter.advance_to(120'000);
    EXPECT_EQ(counter.take_totals().keystrokes, 1u);  // S only
    EXPECT_EQ(counter.take_tallies(), (std::vector<input_counts::KeyTally>{{KEY_S, 1}}));
}

// The reference: the key state looked at every 5 ms from the first event on;
// a code pressed since the previous look reads down once.
Counts poll_every_5ms(const std::vector<KeyEvent>& events) {
    // holders counts how many devices hold each code. pressed latches a press between looks, so a
    // tap shorter than 5 ms still reads down once. events must not be empty.
    Counts counts;
    std::vector<int> holders(evdev_code_count);
    std::vector<bool> pressed(evdev_code_count);
    std::vector<bool> seen_evdev(evdev_code_count);
    std::vector<bool> seen_virtual(key_code_count);
    std::size_t next = 0;
    const std::int64_t origin = events.front().time_ms;
    // Runs 10 ms past the last event, so the final releases are looked at.
    for (std::int64_t at = origin; at <= events.back().time_ms + 10; at += 5) {
        for (; next < events.size() && events[next].time_ms <= at; ++next) {
            const KeyEvent& e = events[next];
            // Only the first device to take hold of a code latches the press. A second device
            // pressing it while it is held adds nothing.
            if (e.down && holders[e.code]++ == 0) pressed[e.code] = true;
            if (!e.down) --holders[e.code];
        }
        std::vector<bool> virtual_down(key_code_count);
        for (int code = 0; code < evdev_code_count; ++code) {
            const bool down = holders[code] > 0 || pressed[code];
            pressed[code] = false;
            // An evdev code is tallied on each look where it reads down after reading up.
            if (down && !seen_evdev[code]) ++counts.tallies[static_cast<std::uint16_t>(code)];
            seen_evdev[code] = down;
            if (!down) continue;
            const EvdevVirtualKeys keys = virtual_keys_of(code);
            // A down evdev code marks every virtual key it maps to as down.
            for (int i = 0; i < keys.count; ++i) virtual_down[keys.codes[i]] = true;
        }
        for (int code = 0; code < key_code_count; ++code) {
            const bool down = virtual_down[code];
            if (down && !seen_virtual[code]) {
                // Rising edges of virtual codes 0x10, 0x11 and 0x12 feed the generic Shift,
                // Control and Alt tallies. Each rising edge then counts as a click, as a
                // keystroke, or as neither.
                if (code == 0x10) ++counts.tallies[generic_shift];
                if (code == 0x11) ++counts.tallies[generic_control];
                if (code == 0x12) ++counts.tallies[generic_alt];
                if (is_click_code(code))
                    ++counts.clicks;
                else if (!is_uncounted_code(code))
                    ++counts.keystrokes;
            }
            seen_virtual[code] = down;
        }
    }
    return counts;
}

TEST(KeyCounter, RandomTypingOnTwoDevicesCountsWhatAPollEvery5msCounts) {
    const std::uint16_t keys[] = {KEY_A,    KEY_S,     KEY_LEFTSHIFT, KEY_RIGHTSHIFT, KEY_LEFTCTRL, KEY_RIGHTALT,
                                  BTN_LEFT, BTN_RIGHT, KEY_SPACE,     KEY_ENTER,      KEY_KPENTER};
    // Even seeds hold keys 0–4 ms, shorter than a look, and odd seeds up to 90 ms. Gaps are 1–12
    // ms, over 3 s per device.
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        std::mt19937 random(seed);
        const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        std::vector<Device> devices(2);
        // Equal times keep insertion order, device by device, matching the stable sort in
        // count_through_pipes.
        std::multimap<std::int64_t, KeyEvent> timeline;
        for (Device& device : devices) {
            std::map<std::int64_t, std::vector<RecordedEvent>> per_time;
            for (std::int64_t t = between(0, 5); t < 3000;) {
                const std::uint16_t code = keys[between(0, 10)];
                const std::int64_t release = t + between(0, seed % 2 == 0 ? 4 : 90);
                per_time[t].push_back(key(t, code, 1));
                per_time[release].push_back(key(release, code, 0));
                t = release + between(1, 12);
            }
            // A key goes down again only after it came up on this device.
            std::map<std::uint16_t, bool> down;
            for (const auto& [time, list] : per_time)
                for (const RecordedEvent& e : list) {
                    if ((e.value != 0) == down[e.code]) continue;
                    down[e.code] = e.value != 0;
                    device.events.push_back(e);
                    timeline.emplace(time, KeyEvent{time, e.code, e.value != 0});
                }
        }
        std::vector<KeyEvent> all;
        for (const auto& [time, event] : timeline) all.push_back(event);
        // The reference sees the same events merged into one time-ordered list.
        EXPECT_EQ(count_through_pipes(devices), poll_every_5ms(all)) << "seed " << seed;
    }
}

}  // namespace
}  // namespace pendolux::inputd
