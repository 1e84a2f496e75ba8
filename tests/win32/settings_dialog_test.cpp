// The settings dialog's window and controls: created in the layout's order at
// the layout's places, filled from the form, read back, and the unit switch.
#include "gui/win32/settings_dialog.h"

#include "gui/win32/dialog_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/config/config_record.h"

namespace pendolux::wingui {
namespace {

// Text longer than 255 characters is cut off; the zeroed buffer gives an empty string if the call
// fails.
std::string text_of(HWND window) {
    char text[256] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

// GetWindowRect gives screen coordinates. MapWindowPoints with a null source converts both corners
// of the RECT, as two POINTs, into the parent's client coordinates, which the layout's places use.
RECT rect_in_parent(HWND control) {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Every test gets a fresh dialog filled from first-start defaults for a 1280 by 1024 screen, with
// logging switched on. The window is destroyed in TearDown.
class SettingsDialogWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigRecord record;
        apply_first_start_defaults(record, 1280, 1024);
        record.logging = 1;
        dialog = std::make_unique<SettingsDialog>(fill_settings_form(record));
        ASSERT_NE(dialog->window(), nullptr);
    }
    void TearDown() override { ::DestroyWindow(dialog->window()); }
    HWND control(SettingsControl which) const { return dialog->control(which); }
    std::unique_ptr<SettingsDialog> dialog;
};

TEST_F(SettingsDialogWindow, FixedTopmostWindowCentredWithTheInnerSize) {
    const HWND window = dialog->window();
    RECT client{};
    ::GetClientRect(window, &client);
    EXPECT_EQ(client.right, settings_client_width);
    EXPECT_EQ(client.bottom, settings_client_height);
    EXPECT_EQ(text_of(window), "Einstellungen");
    const LONG style = ::GetWindowLongA(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_TRUE(::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    const RECT expected = centred_window_rect(settings_client_width, settings_client_height, static_cast<DWORD>(style),
                                              static_cast<DWORD>(::GetWindowLongA(window, GWL_EXSTYLE)));
    RECT outer{};
    ::GetWindowRect(window, &outer);
    // Centring is allowed one pixel of rounding; only the vertical position gets the wider
    // allowance below.
    EXPECT_NEAR((outer.left + outer.right) / 2, (expected.left + expected.right) / 2, 1);
    // Under Wine the window manager may lower a shown window by its own title bar.
    EXPECT_GE(outer.top, expected.top - 1);
    EXPECT_LE(outer.top, expected.top + 25);
}

TEST_F(SettingsDialogWindow, ControlsSitAtTheirPlacesInTheirParents) {
    for (const ControlPlace& place : settings_layout) {
        const HWND made = control(place.control);
        ASSERT_NE(made, nullptr) << static_cast<int>(place.control);
        // A control's parent is one of the two frames or the dialog itself, as the layout entry
        // says.
        const HWND parent = place.parent == ControlParent::options_frame   ? control(SettingsControl::options_frame)
                            : place.parent == ControlParent::monitor_frame ? control(SettingsControl::monitor_frame)
                                                                           : dialog->window();
        EXPECT_EQ(::GetParent(made), parent) << static_cast<int>(place.control);
        const RECT rect = rect_in_parent(made);
        EXPECT_EQ(rect.left, place.x) << static_cast<int>(place.control);
        EXPECT_EQ(rect.top, place.y) << static_cast<int>(place.control);
        // A control reaching past the inside of its frame ends there: the
        // explanation (300 wide) and the unit label (at 205, 100 wide).
        const int inside_width = place.parent == ControlParent::window ? settings_client_width : 296 - 2;
        EXPECT_EQ(rect.right - rect.left, std::min(place.width, inside_width - place.x))
            << static_cast<int>(place.control);
        EXPECT_EQ(rect.bottom - rect.top, place.height) << static_cast<int>(place.control);
    }
    // Inside a frame, places count from the inside of its one-pixel border.
    RECT frame_client{};
    ::GetClientRect(control(SettingsControl::options_frame), &frame_client);
    // The options frame is 296 by 75 outside, so its client area is 294 by 73.
    EXPECT_EQ(frame_client.right, 296 - 2);
    EXPECT_EQ(frame_client.bottom, 75 - 2);
}

TEST_F(SettingsDialogWindow, ControlsAreCreatedInTheLayoutsOrder) {
    // Sibling windows keep their creation order, which is also the Tab order.
    std::vector<int> order;
    const auto collect = [&order](HWND parent) {
        std::vector<int> ids;
        for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
            ids.push_back(::GetDlgCtrlID(child));
        return ids;
    };
    for (HWND parent :
         {dialog->window(), control(SettingsControl::options_frame), control(SettingsControl::monitor_frame)}) {
        const std::vector<int> ids = collect(parent);
        // Control ids must strictly rise among siblings under each of the three parents. The total
        // count must equal the layout's, so every layout control sits under one of these parents.
        for (std::size_t i = 1; i < ids.size(); ++i) EXPECT_LT(ids[i - 1], ids[i]);
        order.insert(order.end(), ids.begin(), ids.end());
    }
    EXPECT_EQ(order.size(), settings_layout.size());
    for (const ControlPlace& place : settings_layout)
        EXPECT_EQ(::GetDlgCtrlID(control(place.control)), SettingsDialog::control_id(place.control));
}

TEST_F(SettingsDialogWindow, FirstStartFormShowsItsValuesAndReadsBack) {
    // First-start defaults: always on top is ticked, autostart is not, and inches is the chosen
    // unit.
    EXPECT_EQ(::SendMessageA(control(SettingsControl::always_on_top_box), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(::SendMessageA(control(SettingsControl::autostart_box), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(::SendMessageA(control(SettingsControl::inches_option), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(text_of(control(SettingsControl::inch_box)), "0.00");
    EXPECT_EQ(text_of(control(SettingsControl::aspect_box)), "0:0");
    EXPECT_EQ(text_of(control(SettingsControl::unit_label)), "Zoll");
    EXPECT_TRUE(::IsWindowVisible(control(SettingsControl::inch_box)));
    EXPECT_FALSE(::IsWindowVisible(control(SettingsControl::centimetre_box)));
    // The inch list holds 11 entries and the centimetre list 10.
    EXPECT_EQ(::SendMessageA(control(SettingsControl::inch_box), CB_GETCOUNT, 0, 0), 11);
    EXPECT_EQ(::SendMessageA(control(SettingsControl::centimetre_box), CB_GETCOUNT, 0, 0), 10);
    // No list entry is selected for the shown "0:0" text.
    EXPECT_EQ(::SendMessageA(control(SettingsControl::aspect_box), CB_GETCURSEL, 0, 0), CB_ERR);

    ::SetWindowTextA(control(SettingsControl::aspect_box), "16:10");
    ::SetWindowTextA(control(SettingsControl::inch_box), "22");
    // read_form returns the box texts exactly as typed, without parsing, together with the check
    // states.
    const SettingsForm form = dialog->read_form();
    EXPECT_EQ(form.aspect_text, "16:10");
    EXPECT_EQ(form.inch_text, "22");
    EXPECT_TRUE(form.always_on_top);
    EXPECT_TRUE(form.logging);
    EXPECT_EQ(form.unit, DiagonalUnit::inches);
}

// Switching the unit shows only the box for the chosen unit and renames the label. The text typed
// in the hidden inch box is kept and reappears on switching back.
TEST_F(SettingsDialogWindow, UnitSwitchShowsTheOtherBoxAndKeepsBothTexts) {
    ::SetWindowTextA(control(SettingsControl::inch_box), "21.6");
    ::SendMessageA(control(SettingsControl::centimetres_option), BM_CLICK, 0, 0);
    EXPECT_EQ(::SendMessageA(control(SettingsControl::inches_option), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_FALSE(::IsWindowVisible(control(SettingsControl::inch_box)));
    EXPECT_TRUE(::IsWindowVisible(control(SettingsControl::centimetre_box)));
    EXPECT_EQ(text_of(control(SettingsControl::unit_label)), "Zentimeter");
    ::SendMessageA(control(SettingsControl::inches_option), BM_CLICK, 0, 0);
    EXPECT_TRUE(::IsWindowVisible(control(SettingsControl::inch_box)));
    EXPECT_EQ(text_of(control(SettingsControl::inch_box)), "21.6");
    EXPECT_EQ(text_of(control(SettingsControl::unit_label)), "Zoll");
}

}  // namespace
}  // namespace pendolux::wingui
