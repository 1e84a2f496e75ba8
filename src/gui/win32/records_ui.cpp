// The reset question and the Info box of the popup menu.
#include <windows.h>

#include <string>

#include "core/app/shell_texts.h"
#include "core/config/program_state.h"
#include "core/records/info_box.h"
#include "core/records/records.h"
#include "gui/win32/dialog_launchers.h"
#include "gui/win32/dialog_thread.h"
#include "gui/win32/message_box.h"
#include "gui/win32/meter_window.h"

namespace pendolux::wingui {
namespace {

// The text of the box being opened, built on the main thread.
std::string pending_info_text;

DWORD WINAPI show_info(LPVOID) {
    const std::string text = std::move(pending_info_text);
    show_message_box(std::string(info_title).c_str(), text.c_str(), MB_OK);
    set_info_open(false);
    return 0;
}

}  // namespace

void confirm_reset() {
    const int answer = show_message_box(std::string(shell_text::reset_title).c_str(),
                                        std::string(shell_text::reset_question).c_str(), MB_YESNO);
    if (answer != IDYES) return;
    reset_totals();
    request_face_redraw();
}

void open_info_box() {
    if (info_open()) return;
    // Raised here rather than by the new thread, so a second "Info" taken
    // before that thread runs cannot open a second box.
    set_info_open(true);
    // The stamp is read once; a reset while the box is open shows in the next one.
    pending_info_text = info_text(reset_stamp_text(config()));
    if (!start_dialog_thread(show_info)) set_info_open(false);
}

}  // namespace pendolux::wingui
