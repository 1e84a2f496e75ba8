// What the program's manifest asks of Windows, seen from a program that
// carries it: the version-6 common controls and per-monitor DPI awareness,
// without which pointer positions and the display size would be scaled.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <cctype>
#include <string>

namespace {

TEST(Manifest, AsksForVersionSixCommonControls) {
    // The library the program's own calls go to.
    INITCOMMONCONTROLSEX init{sizeof init, ICC_STANDARD_CLASSES};
    ASSERT_TRUE(::InitCommonControlsEx(&init));
    HMODULE controls = nullptr;
    ASSERT_TRUE(
        ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             reinterpret_cast<LPCSTR>(reinterpret_cast<void*>(&::InitCommonControlsEx)), &controls));
    // Served from the side-by-side assembly that the manifest names (Wine's
    // copy reports version 5 in DllGetVersion, so its place is what tells).
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(controls, path, MAX_PATH);
    std::string lower(path);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(lower.find("\\winsxs\\"), std::string::npos) << path;
    EXPECT_NE(lower.find("microsoft.windows.common-controls_6595b64144ccf1df_6."), std::string::npos) << path;
}

TEST(Manifest, MakesTheProcessAwareOfEachMonitorsScale) {
    EXPECT_TRUE(::IsProcessDPIAware());
    const DPI_AWARENESS awareness = ::GetAwarenessFromDpiAwarenessContext(::GetThreadDpiAwarenessContext());
    EXPECT_EQ(awareness, DPI_AWARENESS_PER_MONITOR_AWARE);
}

TEST(Manifest, AllowsPathsLongerThanMaxPath) {
    // Windows reads the setting only from the manifest; the test program carries the same one.
    const HRSRC found = ::FindResourceA(nullptr, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));  // RT_MANIFEST
    ASSERT_NE(found, nullptr);
    const auto* text = static_cast<const char*>(::LockResource(::LoadResource(nullptr, found)));
    ASSERT_NE(text, nullptr);
    const std::string manifest(text, ::SizeofResource(nullptr, found));
    EXPECT_NE(manifest.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true<"),
              std::string::npos);
}

}  // namespace
