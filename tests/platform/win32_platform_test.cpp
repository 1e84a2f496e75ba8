// The Win32 platform layer apart from input: the program's file, the display,
// the clock, and autostart in the registry.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/monitors.h"
#include "platform/platform.h"
#include "platform/win32/win32_autostart.h"
#include "support/temp_folder.h"

namespace pendolux {
namespace {

using platform::win32::RunKey;

TEST(Win32Platform, ReportsTheProgramTheDisplayAndTheClock) {
    const std::string file = platform::program_file();
    const std::string folder = platform::executable_folder();
    ASSERT_GE(file.size(), 5u);
    EXPECT_EQ(file.substr(file.size() - 4), ".exe");
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    EXPECT_EQ(file.compare(0, folder.size(), folder), 0) << file << " in " << folder;
    EXPECT_EQ(file.find('\\', folder.size()), std::string::npos);

    const platform::DisplaySize display = platform::primary_display_size();
    EXPECT_GT(display.width, 0);
    EXPECT_GT(display.height, 0);

    SYSTEMTIME before{};
    ::GetLocalTime(&before);
    const platform::LocalTime now = platform::local_time();
    EXPECT_EQ(now.year, before.wYear);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.day, 1);
    EXPECT_LE(now.second, 60);
}

// The monitors as EnumDisplayMonitors reports them: the primary one is where
// the primary display size says, at the origin of the virtual screen.
TEST(Win32Platform, ReportsTheMonitors) {
    const auto monitors = platform::monitors();
    ASSERT_FALSE(monitors.empty());
    int primaries = 0;
    for (const auto& monitor : monitors) {
        SCOPED_TRACE(monitor.name);
        EXPECT_GT(monitor.width, 0);
        EXPECT_GT(monitor.height, 0);
        EXPECT_GE(monitor.width_mm, 0.0);
        if (!monitor.primary) continue;
        ++primaries;
        const platform::DisplaySize display = platform::primary_display_size();
        EXPECT_EQ(monitor.x, 0);
        EXPECT_EQ(monitor.y, 0);
        EXPECT_EQ(monitor.width, display.width);
        EXPECT_EQ(monitor.height, display.height);
    }
    EXPECT_EQ(primaries, 1);
}

TEST(Win32Platform, DataFolderFacts) {
    const std::string user = platform::user_data_folder();
    ASSERT_GT(user.size(), 10u);
    EXPECT_EQ(user.substr(user.size() - 10), "\\Pendolux\\");

    test::TempFolder temp;
    const std::string nested = temp.folder() + "a\\b\\c\\";
    EXPECT_FALSE(platform::folder_writable(nested));
    EXPECT_TRUE(platform::make_folders(nested));
    EXPECT_TRUE(platform::make_folders(nested));  // already there
    EXPECT_TRUE(platform::folder_writable(nested));
    EXPECT_TRUE(std::filesystem::is_empty(nested)) << "the probe is gone";

    // One instance per folder, whatever case or separator the path is written with.
    EXPECT_TRUE(platform::lock_folder(temp.folder()));
    EXPECT_FALSE(platform::lock_folder(temp.folder()));
    std::string shouted = temp.path();
    for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_FALSE(platform::lock_folder(shouted + "/"));
    EXPECT_TRUE(platform::lock_folder(nested));
}

// Reads a Run value: its type and bytes, terminating zero included; empty
// when the key or the value is not there.
struct Value {
    DWORD type = 0;
    std::string bytes;
    bool operator==(const Value&) const = default;
};

Value read_value(RunKey key) {
    HKEY opened = nullptr;
    if (::RegOpenKeyExA(key.root, key.path, 0, KEY_READ, &opened) != ERROR_SUCCESS) return {};
    char data[1024] = {};
    DWORD size = sizeof data;
    Value value;
    if (::RegQueryValueExA(opened, platform::win32::autostart_value_name, nullptr, &value.type,
                           reinterpret_cast<BYTE*>(data), &size) == ERROR_SUCCESS)
        value.bytes.assign(data, size);
    ::RegCloseKey(opened);
    return value;
}

void write_value(RunKey key, const std::string& text) {
    HKEY opened = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(key.root, key.path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExA(opened, platform::win32::autostart_value_name, 0, REG_SZ,
                     reinterpret_cast<const BYTE*>(text.c_str()), static_cast<DWORD>(text.size() + 1));
    ::RegCloseKey(opened);
}

class Win32AutostartTest : public ::testing::Test {
protected:
    static constexpr const char* test_root = "Software\\PendoluxTest";
    void SetUp() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, test_root); }
    void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, test_root); }
    const RunKey machine{HKEY_CURRENT_USER, "Software\\PendoluxTest\\Machine\\Run"};
    const RunKey user{HKEY_CURRENT_USER, "Software\\PendoluxTest\\User\\Run"};
    const std::string program = "C:\\Program Files\\Pendolux\\pendolux.exe";
    const Value registered{REG_SZ, program + '\0'};
};

TEST_F(Win32AutostartTest, RegistersMachineWideAndRemovesFromBothKeys) {
    write_value(user, "C:\\old\\pendolux.exe");  // left from a start without rights
    ASSERT_EQ(read_value(user).type, static_cast<DWORD>(REG_SZ));
    platform::win32::set_autostart_in(true, program, machine, user);
    EXPECT_EQ(read_value(machine), registered);
    EXPECT_EQ(read_value(user), Value{}) << "the user's value would start a second copy";

    platform::win32::set_autostart_in(false, program, machine, user);
    EXPECT_EQ(read_value(machine), Value{});
    platform::win32::set_autostart_in(false, program, machine, user);  // removing what is gone does no harm
    EXPECT_EQ(read_value(machine), Value{});
}

TEST_F(Win32AutostartTest, FallsBackToTheUsersKeyWhenTheMachinesCannotBeWritten) {
    // Stand-ins for a machine key without rights: a parent opened for reading
    // only (some systems still create keys under it), and a handle already closed.
    HKEY parent = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, test_root, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &parent, nullptr),
              ERROR_SUCCESS);
    ::RegCloseKey(parent);
    ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, test_root, 0, KEY_READ, &parent), ERROR_SUCCESS);
    HKEY closed = nullptr;
    ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, test_root, 0, KEY_READ, &closed), ERROR_SUCCESS);
    ::RegCloseKey(closed);

    for (const RunKey denied : {RunKey{parent, "Machine\\Run"}, RunKey{closed, "Machine\\Run"}}) {
        HKEY probe = nullptr;
        if (::RegCreateKeyExA(denied.root, denied.path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &probe, nullptr) ==
            ERROR_SUCCESS) {
            ::RegCloseKey(probe);
            ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\PendoluxTest\\Machine");
            continue;  // this system lets a read-only handle create keys
        }
        platform::win32::set_autostart_in(true, program, denied, user);
        EXPECT_EQ(read_value(user), registered);
        platform::win32::set_autostart_in(false, program, denied, user);
        EXPECT_EQ(read_value(user), Value{});
    }
    ::RegCloseKey(parent);
}

TEST(Win32Autostart, UsesTheRunKeysOfTheMachineAndTheUser) {
    const RunKey machine{HKEY_LOCAL_MACHINE, platform::win32::run_key_path};
    const RunKey user{HKEY_CURRENT_USER, platform::win32::run_key_path};
    const std::string program = platform::program_file();
    platform::set_autostart(true, program);
    const Value machine_value = read_value(machine);
    const Value user_value = read_value(user);
    // Either key, depending on the rights this test runs with; never both.
    EXPECT_TRUE((machine_value == Value{REG_SZ, program + '\0'}) != (user_value == Value{REG_SZ, program + '\0'}));
    platform::set_autostart(false, program);
    EXPECT_EQ(read_value(machine), Value{});
    EXPECT_EQ(read_value(user), Value{});
}

}  // namespace
}  // namespace pendolux
