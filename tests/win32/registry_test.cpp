// The autostart value as the settings dialog leaves it, in keys of the test's own.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/win32_autostart.h"

namespace pendolux::platform::win32 {
namespace {

// Both keys lie under one root in HKEY_CURRENT_USER. One RegDeleteTree therefore clears
// everything, and no real Run key is touched.
constexpr const char* test_root = "Software\\PendoluxTest";
constexpr const char* machine_path = "Software\\PendoluxTest\\Machine";
constexpr const char* user_path = "Software\\PendoluxTest\\User";

struct Value {
    bool present = false;
    DWORD type = 0;
    // For a REG_SZ value this holds the size in bytes as returned, so the trailing zero is
    // included.
    std::string data;  // with the terminating zero, as stored
};

// An absent key or value leaves present false. A value longer than the 1024-byte buffer fails the
// query and also reads as absent.
Value read_value(const char* path) {
    Value value;
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return value;
    char data[1024];
    DWORD size = sizeof data;
    if (::RegQueryValueExA(key, autostart_value_name, nullptr, &value.type, reinterpret_cast<BYTE*>(data), &size) ==
        ERROR_SUCCESS) {
        value.present = true;
        value.data.assign(data, size);
    }
    ::RegCloseKey(key);
    return value;
}

// Both RunKeys point into HKEY_CURRENT_USER, so the machine-side path is tested without
// HKEY_LOCAL_MACHINE. The tree is deleted before and after each test, so no state carries over.
class AutostartRegistry : public ::testing::Test {
protected:
    void SetUp() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, test_root); }
    void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, test_root); }
    RunKey machine{HKEY_CURRENT_USER, machine_path};
    RunKey user{HKEY_CURRENT_USER, user_path};
};

// When ticked, only the machine key gets the value; the user key stays empty. Unticking a second
// time, with nothing left to remove, must still succeed.
TEST_F(AutostartRegistry, TickedWritesTheProgramPathWithItsZeroAndUntickedRemovesIt) {
    const std::string program = "C:\\Program Files\\Pendolux\\pendolux.exe";
    set_autostart_in(true, program, machine, user);
    const Value written = read_value(machine_path);
    ASSERT_TRUE(written.present);
    EXPECT_EQ(written.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(written.data, program + '\0');  // unquoted, no arguments, length + 1
    EXPECT_FALSE(read_value(user_path).present);

    set_autostart_in(false, program, machine, user);
    EXPECT_FALSE(read_value(machine_path).present);
    set_autostart_in(false, program, machine, user);  // absent: no harm
    EXPECT_FALSE(read_value(machine_path).present);
}

}  // namespace
}  // namespace pendolux::platform::win32
