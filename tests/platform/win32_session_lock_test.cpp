// The session's lock on the real Win32 sampler. Wine neither locks a session
// nor sends WM_WTSSESSION_CHANGE, so the test posts the notice to the
// sampler's window as the system would and types with SendInput: keys typed
// while locked, and those still queued when the unlock comes, count nothing;
// the unlock wakes the sampler, so the first key after it counts.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/config/program_state.h"
#include "core/measure/measure.h"
#include "platform/win32/win32_input.h"
#include "support/eventually.h"

namespace pendolux {
namespace {

using namespace std::chrono_literals;

void type_key(WORD code) {
    INPUT input[2]{};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = code;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(::SendInput(2, input, sizeof input[0]), 2u);
}

void post_session_change(HWND sampler_window, WPARAM change) {
    ASSERT_TRUE(::PostMessageA(sampler_window, WM_WTSSESSION_CHANGE, change, 0));
}

std::int32_t keystrokes() { return config().keystrokes.load(); }

// One test: the sampler starts once per process.
TEST(Win32SessionLock, NothingCountsWhileLockedAndTheUnlockKeysNeither) {
    config() = ConfigRecord{};
    start_sampler({});
    ASSERT_TRUE(test::eventually([] { return platform::win32::wait_for_input_returns() > 0; }));
    const HWND window = ::FindWindowExA(HWND_MESSAGE, nullptr, "PendoluxSamplerInput", nullptr);
    ASSERT_NE(window, nullptr);

    type_key('A');
    ASSERT_TRUE(test::eventually([] { return keystrokes() == 1; }));

    post_session_change(window, WTS_SESSION_LOCK);
    std::this_thread::sleep_for(100ms);
    type_key('Q');
    type_key('Q');
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(keystrokes(), 1);

    // Other session changes leave the lock as it is.
    post_session_change(window, WTS_CONSOLE_CONNECT);
    type_key('Q');
    // Typed before the unlock notice is handled.
    type_key(VK_RETURN);
    post_session_change(window, WTS_SESSION_UNLOCK);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(keystrokes(), 1);
    EXPECT_EQ(key_tally('Q'), 0);
    EXPECT_EQ(key_tally(VK_RETURN), 0);

    type_key('B');
    EXPECT_TRUE(test::eventually([] { return keystrokes() == 2; }));
    EXPECT_EQ(key_tally('B'), 1);
}

}  // namespace
}  // namespace pendolux
