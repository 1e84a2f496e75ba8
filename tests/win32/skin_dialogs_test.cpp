// The two skin dialogs as their threads open them: window, controls in order
// and place, the chooser's first entry, and closing.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/config/program_state.h"
#include "gui/win32/dialog_launchers.h"
#include "gui/win32/dialog_window.h"
#include "gui/win32/skin_dialog_parts.h"

namespace pendolux::wingui {
namespace {

struct Place {
    const char* window_class;
    const char* caption;
    int x, y, width, height;
};

// Polls for a top-level window whose title matches exactly, 100 times at 50 ms, so it gives up
// after about five seconds and returns nullptr.
HWND wait_for_window(const char* title) {
    for (int i = 0; i < 100; ++i) {
        if (const HWND window = ::FindWindowA(nullptr, title)) return window;
        ::Sleep(50);
    }
    return nullptr;
}

// The class name is cut to 63 characters. Callers compare it without regard to case, because the
// name a system class reports may differ in case from the one it was registered under.
std::string class_of(HWND window) {
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

// Counts direct children only, walking GW_CHILD and then GW_HWNDNEXT, which is the same order
// expect_dialog checks the places in.
std::size_t child_count(HWND window) {
    std::size_t count = 0;
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) ++count;
    return count;
}

// Checks the client size, the style bits (minimisable, not resizable, topmost) and the outer
// position against centred_window_rect with the same styles. Then it checks each child against the
// next entry of places.
void expect_dialog(HWND window, int width, int height, const std::vector<Place>& places) {
    // The dialog's thread makes its controls right after its window.
    for (int i = 0; i < 100 && child_count(window) < places.size(); ++i) ::Sleep(50);
    RECT client{};
    ::GetClientRect(window, &client);
    EXPECT_EQ(client.right, width);
    EXPECT_EQ(client.bottom, height);
    const LONG style = ::GetWindowLongA(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & (WS_MAXIMIZEBOX | WS_THICKFRAME));
    EXPECT_TRUE(::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    const RECT centred = centred_window_rect(width, height, skin_dialog_style, WS_EX_TOPMOST | WS_EX_CONTROLPARENT);
    RECT outer{};
    ::GetWindowRect(window, &outer);
    EXPECT_NEAR(outer.left, centred.left, 1);
    // Under Wine the window manager may lower a shown window by its own title bar.
    EXPECT_GE(outer.top, centred.top - 1);
    EXPECT_LE(outer.top, centred.top + 25);
    // Children in the order they were made, each at its place.
    std::size_t i = 0;
    // ASSERT_LT stops the test before places is indexed past its end when there are extra
    // children. The EXPECT_EQ after the loop catches too few children.
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT), ++i) {
        ASSERT_LT(i, places.size());
        const Place& place = places[i];
        EXPECT_STRCASEEQ(class_of(child).c_str(), place.window_class) << i;
        char text[64] = {};
        ::GetWindowTextA(child, text, sizeof text);
        EXPECT_STREQ(text, place.caption) << i;
        RECT rect{};
        ::GetWindowRect(child, &rect);
        ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(rect.left, place.x) << place.caption;
        EXPECT_EQ(rect.top, place.y) << place.caption;
        EXPECT_EQ(rect.right - rect.left, place.width) << place.caption;
        EXPECT_EQ(rect.bottom - rect.top, place.height) << place.caption;
    }
    EXPECT_EQ(i, places.size());
}

// The dialog runs on its own thread, so WM_CLOSE is posted rather than sent, and the window is
// polled for up to about five seconds until it is gone.
void close_and_wait(HWND window) {
    ::PostMessageA(window, WM_CLOSE, 0, 0);
    for (int i = 0; i < 100 && ::IsWindow(window); ++i) ::Sleep(50);
    EXPECT_FALSE(::IsWindow(window));
}

class SkinDialogs : public ::testing::Test {
protected:
    // Sends the program's data folder to a fixed temporary subfolder, so config.dat is written
    // there. CreateDirectoryA failing because the folder already exists is harmless.
    void SetUp() override {
        char folder[MAX_PATH];
        ::GetTempPathA(MAX_PATH, folder);
        folder_ = std::string(folder) + "pendolux-skin-dialogs\\";
        ::CreateDirectoryA(folder_.c_str(), nullptr);
        set_data_folder(folder_);
    }
    std::string folder_;
};

TEST_F(SkinDialogs, ChooserOpensWithItsControlsAndTheBuiltInSkinFirst) {
    open_skin_chooser();
    const HWND window = wait_for_window("Skin laden");
    ASSERT_NE(window, nullptr);
    // The captions are split after \xFC and \xF6 because a hex escape swallows every following hex
    // digit: "\xFCcksetzen" would read \xFCc as one escape.
    expect_dialog(window, 303, 128,
                  {{"ListBox", "", 0, 2, 100, 124},
                   {"Button", "Textfarbe", 101, 2, 100, 25},
                   {"Button", "Ergebnisse", 101, 27, 100, 25},
                   {"Button",
                    "Zur\xFC"
                    "cksetzen",
                    101, 77, 100, 25},
                   {"Button", "Anwenden", 101, 102, 100, 25},
                   {"Button", "Abbrechen", 203, 102, 100, 25},
                   {"Static", "", 202, 2, 100, 100}});
    // The list box is the first child, as expect_dialog has just checked.
    const HWND list = ::GetWindow(window, GW_CHILD);
    char first[32] = {};
    ::SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_STREQ(first, "Standard");
    // An unsorted list keeps the built-in skin first, wherever its name falls alphabetically.
    EXPECT_FALSE(::GetWindowLongA(list, GWL_STYLE) & LBS_SORT);
    close_and_wait(window);
    // Closing saved the record beside the program.
    EXPECT_NE(::GetFileAttributesA((folder_ + "config.dat").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(SkinDialogs, CreatorOpensWithItsControls) {
    open_skin_creator();
    const HWND window = wait_for_window("Skin erstellen");
    ASSERT_NE(window, nullptr);
    expect_dialog(window, 204, 128,
                  {{"Button",
                    "Grafik \xF6"
                    "ffnen",
                    1, 2, 100, 25},
                   {"Button", "Textfarbe", 1, 27, 100, 25},
                   {"Button", "Ergebnisse", 1, 52, 100, 25},
                   {"Button",
                    "Zur\xFC"
                    "cksetzen",
                    1, 77, 100, 25},
                   {"Button", "Speichern", 1, 102, 100, 25},
                   {"Button", "Abbrechen", 103, 102, 100, 25},
                   {"Static", "", 102, 2, 100, 100}});
    close_and_wait(window);
}

}  // namespace
}  // namespace pendolux::wingui
