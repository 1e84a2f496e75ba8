#include "gui/win32/write_failure_notice.h"

#include <windows.h>

#include <string>

#include "core/config/write_failures.h"
#include "gui/win32/message_box.h"

namespace pendolux::wingui {
namespace {

DWORD WINAPI show_notice(LPVOID parameter) {
    const auto* text = static_cast<std::string*>(parameter);
    show_message_box(write_failure_caption().c_str(), text->c_str(), MB_OK | MB_ICONWARNING);
    delete text;
    return 0;
}

}  // namespace

void show_write_failures() {
    set_write_failure_listener([](const WriteFailureNotice& notice) {
        std::string text = write_failure_text(notice);
        if (const std::size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, notice.folder);
        auto* owned = new std::string(std::move(text));
        const HANDLE thread = ::CreateThread(nullptr, 0, show_notice, owned, 0, nullptr);
        if (thread == nullptr) {
            delete owned;
            return;
        }
        ::CloseHandle(thread);
    });
}

}  // namespace pendolux::wingui
