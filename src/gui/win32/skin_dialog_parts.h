#pragma once
// What both skin dialogs share: the window, its buttons, the preview, the
// colour and file dialogs and the notices, each belonging to the dialog's
// own thread so that it blocks only that dialog.
#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/skins/skin_dialog_common.h"
#include "gui/win32/face_drawing.h"

namespace pendolux::wingui {

inline constexpr DWORD skin_dialog_style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// Control ids: the list, the push buttons by their kind, the preview.
inline constexpr int list_id = 100;
constexpr int button_id(skin_dialog_text::Button button) { return 101 + static_cast<int>(button); }
inline constexpr int preview_id = 120;

// The dialog's window, titled and sized as the core says.
HWND create_skin_dialog_window(const char* class_name, WNDPROC procedure, std::string_view title, int width, int height,
                               void* self);

HWND add_push_button(HWND window, std::string_view caption, const skin_dialog_text::Place& place, int id);
// The push buttons, in the order given, at their places.
template <std::size_t N>
void add_push_buttons(HWND window, const std::array<skin_dialog_text::ButtonPlace, N>& buttons) {
    for (const auto& button : buttons) add_push_button(window, button.caption, button.place, button_id(button.button));
}

// The preview: a static picture control showing one bitmap at its natural
// size, empty at first, and the image the sample face is drawn into.
class Preview {
public:
    Preview(HWND window, const skin_dialog_text::Place& place);
    ~Preview();
    Preview(const Preview&) = delete;
    Preview& operator=(const Preview&) = delete;

    // Draws the skin being edited with the sample values and shows it.
    void show(const SkinBitmap& picture, const WorkingColors& colors);
    void clear();
    HWND control() const { return control_; }
    HBITMAP image() const { return image_; }

private:
    void hand_over(HBITMAP bitmap);
    HWND control_ = nullptr;
    HBITMAP image_ = nullptr;
};

// The colour dialog starting at the packed colour; the packed colour picked,
// or none when cancelled.
std::optional<std::uint32_t> ask_for_color(HWND dialog, std::uint32_t preset);

enum class FileDialogKind { open, save };
// The open or save dialog with a title and one filter: default folder, no
// change of the current directory, no overwrite question, no extension of its
// own. The full path, or the empty text when cancelled.
std::string ask_for_file(HWND dialog, FileDialogKind kind, std::string_view title,
                         const skin_dialog_text::FileFilter& filter);

// An OK box with the notice's title and text.
void show_notice(const Notice& notice);

// A colour button of either dialog: the no-skin notice without a dialog
// picture, otherwise the colour dialog; picked() gets the confirmed colour.
void pick_skin_color(HWND dialog, std::optional<std::uint32_t> preset,
                     const std::function<void(std::uint32_t)>& picked);

// After each handled event: without a dialog picture in the rules the
// decoded one goes (the preview keeps its last drawing); with one, the
// preview shows it.
void refresh_preview(bool has_picture, std::shared_ptr<const SkinBitmap>& picture, Preview& preview,
                     const WorkingColors& colors);

}  // namespace pendolux::wingui
