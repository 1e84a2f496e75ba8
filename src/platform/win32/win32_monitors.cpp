// The monitors of the desktop: EnumDisplayMonitors, each monitor's EDID from
// its device key in the registry, and its raw DPI where the system has it.
#include <windows.h>

#include <string>

#include "platform/monitors.h"

namespace pendolux::platform {
namespace {

// shcore's GetDpiForMonitor, looked up at run time: the program starts on
// systems without it, and the size then comes from the EDID alone.
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int mdt_raw_dpi = 2;

GetDpiForMonitorFn dpi_for_monitor() {
    static const GetDpiForMonitorFn fn = [] {
        HMODULE shcore = ::LoadLibraryA("shcore.dll");
        return shcore ? reinterpret_cast<GetDpiForMonitorFn>(
                            reinterpret_cast<void*>(::GetProcAddress(shcore, "GetDpiForMonitor")))
                      : nullptr;
    }();
    return fn;
}

// "\\?\DISPLAY#DEL4074#5&2a6b1c&0&UID4353#{e6f07b5f-...}" names the key
// HKLM\SYSTEM\CurrentControlSet\Enum\DISPLAY\DEL4074\5&2a6b1c&0&UID4353.
std::string device_key(const std::string& interface_name) {
    std::string rest = interface_name;
    if (rest.rfind("\\\\?\\", 0) == 0) rest.erase(0, 4);
    const auto guid = rest.rfind("#{");
    if (guid == std::string::npos) return {};
    rest.erase(guid);
    for (char& c : rest) {
        if (c == '#') c = '\\';
    }
    return "SYSTEM\\CurrentControlSet\\Enum\\" + rest + "\\Device Parameters";
}

std::vector<std::uint8_t> registry_edid(const std::string& key_name) {
    std::vector<std::uint8_t> edid;
    HKEY key = nullptr;
    if (key_name.empty() || ::RegOpenKeyExA(HKEY_LOCAL_MACHINE, key_name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return edid;
    DWORD type = 0;
    DWORD size = 0;
    if (::RegQueryValueExA(key, "EDID", nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_BINARY &&
        size > 0 && size <= 32768) {
        edid.resize(size);
        if (::RegQueryValueExA(key, "EDID", nullptr, &type, edid.data(), &size) != ERROR_SUCCESS) edid.clear();
        edid.resize(edid.empty() ? 0 : size);
    }
    ::RegCloseKey(key);
    return edid;
}

// The EDID of the first active monitor device of the adapter (a monitor
// cloned onto the same adapter output shares its place anyway).
std::vector<std::uint8_t> monitor_edid(const char* adapter) {
    DISPLAY_DEVICEA device{};
    device.cb = sizeof device;
    for (DWORD i = 0; ::EnumDisplayDevicesA(adapter, i, &device, EDD_GET_DEVICE_INTERFACE_NAME); ++i) {
        if (device.StateFlags & DISPLAY_DEVICE_ACTIVE) {
            auto edid = registry_edid(device_key(device.DeviceID));
            if (!edid.empty()) return edid;
        }
        device = DISPLAY_DEVICEA{};
        device.cb = sizeof device;
    }
    return {};
}

BOOL CALLBACK add_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM list_address) {
    auto& list = *reinterpret_cast<std::vector<MonitorInfo>*>(list_address);
    MONITORINFOEXA about{};
    about.cbSize = sizeof about;
    if (!::GetMonitorInfoA(monitor, &about)) return TRUE;
    MonitorInfo info;
    info.name = about.szDevice;
    info.x = about.rcMonitor.left;
    info.y = about.rcMonitor.top;
    info.width = about.rcMonitor.right - about.rcMonitor.left;
    info.height = about.rcMonitor.bottom - about.rcMonitor.top;
    info.primary = (about.dwFlags & MONITORINFOF_PRIMARY) != 0;
    UINT dpi_x = 0, dpi_y = 0;
    // 96 x 96 is the default, not a measurement: Wine reports it for displays
    // it knows no size of. A real monitor of 96 ppi has its EDID, read below.
    if (const auto get_dpi = dpi_for_monitor(); get_dpi && SUCCEEDED(get_dpi(monitor, mdt_raw_dpi, &dpi_x, &dpi_y)) &&
                                                dpi_x > 0 && dpi_y > 0 && !(dpi_x == 96 && dpi_y == 96)) {
        info.width_mm = info.width * 25.4 / dpi_x;
        info.height_mm = info.height * 25.4 / dpi_y;
    }
    info.edid = monitor_edid(about.szDevice);
    list.push_back(std::move(info));
    return TRUE;
}

}  // namespace

std::vector<MonitorInfo> monitors() {
    std::vector<MonitorInfo> list;
    ::EnumDisplayMonitors(nullptr, nullptr, add_monitor, reinterpret_cast<LPARAM>(&list));
    return list;
}

}  // namespace pendolux::platform
