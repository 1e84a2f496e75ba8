// Who owns a message box: the foreground window only when it is a window of
// the calling thread itself.
#include <gtest/gtest.h>

#include "gui/win32/message_box.h"

namespace pendolux::wingui {
namespace {

TEST(MessageBoxOwner, OnlyAWindowOfTheCallingThreadOwnsTheBox) {
    const HWND window = reinterpret_cast<HWND>(0x1234);
    constexpr DWORD process = 10, thread = 20;
    const struct {
        WindowOwnership foreground;
        HWND owner;
    } cases[] = {
        {{nullptr, process, thread}, nullptr},      // no foreground window
        {{window, process, thread}, window},        // the dialog the user clicked in
        {{window, process, thread + 1}, nullptr},   // the meter or another dialog: never disabled by us
        {{window, process + 1, thread}, nullptr},   // another program's window
    };
    for (const auto& c : cases) EXPECT_EQ(message_box_owner(c.foreground, process, thread), c.owner);
}

TEST(MessageBoxOwner, AWindowOfThisThreadInTheForegroundOwnsTheBox) {
    const HWND window = ::CreateWindowExA(WS_EX_TOPMOST, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50,
                                          nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ::SetForegroundWindow(window);
    ASSERT_EQ(::GetForegroundWindow(), window);
    EXPECT_EQ(current_message_box_owner(), window);
    ::DestroyWindow(window);
}

}  // namespace
}  // namespace pendolux::wingui
