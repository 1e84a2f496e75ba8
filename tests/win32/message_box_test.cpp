// Who owns a message box: the foreground window only when it is a window of
// the calling thread itself.
#include <gtest/gtest.h>

#include "gui/win32/message_box.h"

namespace pendolux::wingui {
namespace {

// message_box_owner is checked as a plain function of a WindowOwnership record (foreground window,
// its process id, its thread id) against the caller's process 10 and thread 20. Only a window
// whose process and thread both match is kept as owner. A null foreground window gives no owner
// even when both ids match.
TEST(MessageBoxOwner, OnlyAWindowOfTheCallingThreadOwnsTheBox) {
    // No window with this handle exists; the value is only passed through and compared.
    const HWND window = reinterpret_cast<HWND>(0x1234);
    constexpr DWORD process = 10, thread = 20;
    const struct {
        WindowOwnership foreground;
        HWND owner;
    } cases[] = {
        {{nullptr, process, thread}, nullptr},     // no foreground window
        {{window, process, thread}, window},       // the dialog the user clicked in
        {{window, process, thread + 1}, nullptr},  // the meter or another dialog: never disabled by us
        {{window, process + 1, thread}, nullptr},  // another program's window
    };
    for (const auto& c : cases) EXPECT_EQ(message_box_owner(c.foreground, process, thread), c.owner);
}

// Here a real topmost popup of this thread is made the foreground window, so
// current_message_box_owner must report it from the live system state.
TEST(MessageBoxOwner, AWindowOfThisThreadInTheForegroundOwnsTheBox) {
    const HWND window = ::CreateWindowExA(WS_EX_TOPMOST, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50,
                                          nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ::SetForegroundWindow(window);
    // Stops the test if the system refuses the foreground change, since the owner check would then
    // be meaningless.
    ASSERT_EQ(::GetForegroundWindow(), window);
    EXPECT_EQ(current_message_box_owner(), window);
    ::DestroyWindow(window);
}

// place_clear_of moves the box off the tile within the screen and keeps its size. The expected
// places keep an 8-pixel gap. Centred case: below is top 562 + 8 = 570, a shift of 133, equal to
// the shift upward, and below wins. Top-edge case: up puts bottom at 462 - 8 = 454, a shift of 16,
// which is nearer than down. Bottom tile: below would end past 1024, so the box goes above (bottom
// 892). Full-height box: it goes left, right edge 450 - 8 = 442.
TEST(MessageBoxPlace, TheTileNeverCoversTheBox) {
    const RECT screen{0, 0, 1280, 1024};
    const RECT centre_tile{590, 462, 690, 562};
    const struct {
        const char* what;
        RECT box, tile, place;
    } cases[] = {
        {"apart: stays", {100, 100, 400, 250}, centre_tile, {100, 100, 400, 250}},
        {"centred over the centred tile: just below it", {490, 437, 790, 587}, centre_tile, {490, 570, 790, 720}},
        {"over the tile's top edge: up is nearer", {490, 380, 790, 470}, centre_tile, {490, 364, 790, 454}},
        {"tile at the bottom: above it", {490, 800, 790, 950}, {590, 900, 690, 1000}, {490, 742, 790, 892}},
        {"as high as the screen: beside the tile", {100, 0, 500, 1024}, {450, 462, 550, 562}, {42, 0, 442, 1024}},
        {"no room anywhere: stays", {0, 0, 1280, 1024}, centre_tile, {0, 0, 1280, 1024}},
    };
    for (const auto& c : cases) {
        const RECT place = place_clear_of(c.box, c.tile, screen);
        EXPECT_EQ(place.left, c.place.left) << c.what;
        EXPECT_EQ(place.top, c.place.top) << c.what;
        // Left and top are compared exactly; right and bottom only through the size, which must
        // not change.
        EXPECT_EQ(place.right - place.left, c.box.right - c.box.left) << c.what;
        EXPECT_EQ(place.bottom - place.top, c.box.bottom - c.box.top) << c.what;
    }
}

}  // namespace
}  // namespace pendolux::wingui
