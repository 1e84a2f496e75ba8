// The real sampler on the Win32 input layer, driven by SendInput (under Wine
// this reaches GetAsyncKeyState and Raw Input like a device would): presses
// count by the rules of the sampler, a tap between two polls counts once, the
// idle sampler wakes only a few times a second, and a pointer moved by a
// program (SetCursorPos, which raises no raw input) is measured.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "core/config/program_state.h"
#include "core/measure/display_size.h"
#include "core/measure/key_codes.h"
#include "core/measure/measure.h"
#include "platform/platform.h"
#include "platform/win32/win32_input.h"
#include "support/eventually.h"

namespace pendolux {
namespace {

using namespace std::chrono_literals;

using test::eventually;

void send_key(WORD code, bool up, DWORD flags = 0) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = code;
    input.ki.dwFlags = flags | (up ? KEYEVENTF_KEYUP : 0);
    ASSERT_EQ(::SendInput(1, &input, sizeof input), 1u);
}

void send_mouse(DWORD flags, LONG dx = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    input.mi.dx = dx;
    ASSERT_EQ(::SendInput(1, &input, sizeof input), 1u);
}

std::int32_t keystrokes() { return config().keystrokes.load(); }
std::int32_t clicks() { return config().clicks.load(); }

double wake_ups_per_second(std::chrono::milliseconds period) {
    const int before = platform::win32::wait_for_input_returns();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(period);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return (platform::win32::wait_for_input_returns() - before) / took.count();
}

// One test: the sampler starts once per process.
TEST(Win32Input, SamplerCountsSentInputAndSleepsWhileNothingHappens) {
    config() = ConfigRecord{};
    start_sampler({});
    ASSERT_TRUE(eventually([] { return platform::win32::wait_for_input_returns() > 0; }));
    EXPECT_TRUE(platform::win32::sampler_wakes_on_input()) << "Raw Input could not be had: the sampler polls";

    // A key held over several cycles counts once.
    send_key('A', false);
    std::this_thread::sleep_for(50ms);

    send_key('A', true);
    ASSERT_TRUE(eventually([] { return keystrokes() == 1; }));

    // Two presses 20 ms apart count twice.
    send_key('B', false);
    std::this_thread::sleep_for(10ms);
    send_key('B', true);
    std::this_thread::sleep_for(10ms);
    send_key('B', false);
    std::this_thread::sleep_for(10ms);
    send_key('B', true);
    EXPECT_TRUE(eventually([] { return keystrokes() == 3; }));

    // Down and up at once, between two polls: Raw Input still tells of the press.
    send_key('C', false);
    send_key('C', true);
    EXPECT_TRUE(eventually([] { return keystrokes() == 4; }));
    EXPECT_EQ(key_tally('C'), 1);

    // Left Shift adds one keystroke (from 0x10); both codes get their tally.
    send_key(VK_LSHIFT, false);
    std::this_thread::sleep_for(20ms);
    send_key(VK_LSHIFT, true);
    EXPECT_TRUE(eventually([] { return keystrokes() == 5; }));
    EXPECT_EQ(key_tally(vk::shift), 1);
    EXPECT_EQ(key_tally(vk::lshift), 1);

    // A click counts as a click, not a keystroke; motion in between changes nothing.
    send_mouse(MOUSEEVENTF_LEFTDOWN);
    send_mouse(MOUSEEVENTF_MOVE, 5);
    send_mouse(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(eventually([] { return clicks() == 1; }));
    EXPECT_EQ(keystrokes(), 5);

    // Other threads see only what is down now. A click right after the last
    // one was counted is a new click, not the last one still held.
    send_mouse(MOUSEEVENTF_LEFTDOWN);
    EXPECT_NE(platform::async_key_state(vk::lbutton), 0);
    send_mouse(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(platform::async_key_state(vk::lbutton), 0);
    EXPECT_TRUE(eventually([] { return clicks() == 2; }));

    // Idle the sampler sleeps until input comes; while a key is down it looks
    // every cycle for its release.
    std::this_thread::sleep_for(200ms);
    const double idle = wake_ups_per_second(2s);
    send_key('D', false);
    const double held = wake_ups_per_second(500ms);
    send_key('D', true);
    std::printf("sampler wake-ups per second: idle %.1f, with a key held %.1f\n", idle, held);
    EXPECT_LE(idle, 15.0);
    EXPECT_GE(held, 50.0);
    EXPECT_TRUE(eventually([] { return keystrokes() == 6; }));

    // Moved by a program: measured all the same, there and back, each leg on
    // its own. Windows tells of such moves by the cursor's location events;
    // where none come (Wine), the quiet samples find them.
    set_display_size(1280, 1024);
    compute_jump_limit();
    ASSERT_TRUE(::SetCursorPos(100, 100));
    std::this_thread::sleep_for(1500ms);  // the pointer found there, by either way
    config().cm_per_px_x = 0.05;
    config().cm_per_px_y = 0.05;
    reset_prev_position();
    const std::int32_t start = config().distance.load();
    ASSERT_TRUE(::SetCursorPos(700, 100));  // 30 cm, within Wine's headless 1024 x 768 screen
    ASSERT_TRUE(eventually([start] { return config().distance.load() == start + 30; }));
    ASSERT_TRUE(::SetCursorPos(100, 100));
    EXPECT_TRUE(eventually([start] { return config().distance.load() == start + 60; }));
    std::printf("cursor location events %s\n", platform::win32::cursor_events_seen() ? "arrive" : "never came");
}

}  // namespace
}  // namespace pendolux
