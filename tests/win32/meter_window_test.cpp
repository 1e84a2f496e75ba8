// The meter window: its round shape for drawing and for clicks, its styles,
// its topmost state, and a face drawn only when what it shows changes.
#include "gui/win32/meter_window.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/config/program_state.h"
#include "core/display/face_layout.h"
#include "gui/win32/skin_picture.h"

namespace pendolux::wingui {
namespace {

class MeterWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        config() = ConfigRecord{};
        config().window_x = 300;
        config().window_y = 200;
        config().always_on_top = 1;
        config().text_color = {100, 100, 100};
        config().result_color = {0, 140, 200};
        load_current_skin_picture();  // the built-in skin: skin_path is empty
        ASSERT_TRUE(create_meter_window());
    }
    static void pump() {
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
    }
};

TEST_F(MeterWindow, IsABorderlessToolWindowAtTheRecordsPlace) {
    const HWND meter = meter_window();
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongA(meter, GWL_STYLE)) & (WS_POPUP | WS_CAPTION | WS_THICKFRAME),
              static_cast<DWORD>(WS_POPUP));
    EXPECT_TRUE(::GetWindowLongA(meter, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    RECT client{};
    ::GetClientRect(meter, &client);
    EXPECT_EQ(client.right, 100);
    EXPECT_EQ(client.bottom, 100);
    const MeterPlace place = meter_place();
    EXPECT_EQ(place.left, 300);
    EXPECT_EQ(place.top, 200);
    EXPECT_TRUE(::IsWindowVisible(meter));
}

TEST_F(MeterWindow, RegionIsTheRoundTileOfTheLayout) {
    const HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(meter_window(), region), ERROR);
    // Points well inside or outside the corner ellipses agree with the layout's
    // shape. (A round-rectangle region leaves out the last column and row.)
    const struct {
        int x, y;
    } points[] = {{0, 0},  {2, 2},   {5, 5},   {96, 2},  {2, 96},  {96, 96}, {50, 50}, {50, 0},
                  {0, 50}, {97, 50}, {50, 97}, {12, 12}, {87, 87}, {20, 1},  {1, 20}};
    for (const auto& p : points)
        EXPECT_EQ(::PtInRegion(region, p.x, p.y) != 0, face_layout::meter_shape_contains(p.x, p.y))
            << p.x << "," << p.y;
    ::DeleteObject(region);
}

TEST_F(MeterWindow, ClicksInTheCutCornersReachWhatLiesBelow) {
    pump();
    const MeterPlace place = meter_place();
    EXPECT_EQ(::WindowFromPoint({place.left + 50, place.top + 50}), meter_window());
    EXPECT_NE(::WindowFromPoint({place.left + 1, place.top + 1}), meter_window());
    EXPECT_NE(::WindowFromPoint({place.left + 98, place.top + 98}), meter_window());
}

TEST_F(MeterWindow, TopmostFollowsTheRecord) {
    const HWND meter = meter_window();
    EXPECT_TRUE(::GetWindowLongA(meter, GWL_EXSTYLE) & WS_EX_TOPMOST);
    config().always_on_top = 0;
    apply_meter_topmost();
    EXPECT_FALSE(::GetWindowLongA(meter, GWL_EXSTYLE) & WS_EX_TOPMOST);
    config().always_on_top = 1;
    apply_meter_topmost();
    EXPECT_TRUE(::GetWindowLongA(meter, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(MeterWindow, ARedrawRequestFromAnyThreadShowsTheNewTotal) {
    redraw_face_if_changed();
    const std::uint32_t* pixels = face_pixels();
    ASSERT_NE(pixels, nullptr);
    const std::vector<std::uint32_t> before(pixels, pixels + 100 * 100);
    config().keystrokes = 123456;
    std::thread([] { request_face_redraw(); }).join();  // as the sampler asks
    pump();                                             // the request arrives as a message of the main thread
    EXPECT_NE(std::vector<std::uint32_t>(face_pixels(), face_pixels() + 100 * 100), before);
}

}  // namespace
}  // namespace pendolux::wingui
