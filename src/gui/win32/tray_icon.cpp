#include "gui/win32/tray_icon.h"

#include <shellapi.h>

#include <string>

#include "core/app/tray_tip.h"
#include "core/measure/counting_hold.h"
#include "gui/win32/resource_ids.h"

namespace pendolux::wingui {
namespace {

HICON tray_picture = nullptr;
HWND tray_owner = nullptr;
UINT taskbar_created = 0;

NOTIFYICONDATAA icon_data(HWND owner) {
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = owner;
    data.uID = 0;
    return data;
}

}  // namespace

void load_tray_icon_picture() {
    taskbar_created = ::RegisterWindowMessageA("TaskbarCreated");
    tray_picture = static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(PENDOLUX_ICON_ID),
                                                   IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
}

void add_tray_icon(HWND owner) {
    tray_owner = owner;
    NOTIFYICONDATAA data = icon_data(owner);
    data.uFlags = NIF_ICON | NIF_MESSAGE;
    data.uCallbackMessage = tray_callback_message;
    data.hIcon = tray_picture;
    ::Shell_NotifyIconA(NIM_ADD, &data);
    update_tray_tip();
}

void update_tray_tip() {
    if (tray_owner == nullptr) return;
    NOTIFYICONDATAA data = icon_data(tray_owner);
    data.uFlags = NIF_TIP;
    const std::string tip = tray_tool_tip(counting_paused(), {});
    tip.copy(data.szTip, sizeof data.szTip - 1);
    ::Shell_NotifyIconA(NIM_MODIFY, &data);
}

void remove_tray_icon() {
    if (tray_owner == nullptr) return;
    NOTIFYICONDATAA data = icon_data(tray_owner);
    ::Shell_NotifyIconA(NIM_DELETE, &data);
    tray_owner = nullptr;
}

bool is_taskbar_created_message(UINT message) { return taskbar_created != 0 && message == taskbar_created; }

}  // namespace pendolux::wingui
