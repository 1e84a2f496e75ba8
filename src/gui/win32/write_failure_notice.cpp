#include "gui/win32/write_failure_notice.h"

#include <windows.h>

#include <string>

#include "core/config/write_failures.h"
#include "gui/win32/message_box.h"

namespace pendolux::wingui {
namespace {

struct Notice {
    std::string caption;
    std::string text;
    UINT icon;
};

DWORD WINAPI show_notice(LPVOID parameter) {
    const auto* notice = static_cast<Notice*>(parameter);
    // Topmost and placed clear of the tile, like every box of the program.
    show_message_box(notice->caption.c_str(), notice->text.c_str(), MB_OK | notice->icon);
    delete notice;
    return 0;
}

}  // namespace

void show_write_failures() {
    set_write_failure_listener([](const WriteFailureNotice& notice) {
        std::string text = write_failure_text(notice);
        if (const std::size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, notice.folder);
        auto* owned =
            new Notice{write_failure_caption(notice), std::move(text),
                       notice.why == platform::WriteFailure::none ? UINT{MB_ICONINFORMATION} : UINT{MB_ICONWARNING}};
        const HANDLE thread = ::CreateThread(nullptr, 0, show_notice, owned, 0, nullptr);
        if (thread == nullptr) {
            delete owned;
            return;
        }
        ::CloseHandle(thread);
    });
}

}  // namespace pendolux::wingui
