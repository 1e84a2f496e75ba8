#pragma once
// What both skin dialogs share: the window, its buttons, the preview, the
// colour and file dialogs and the notices, each belonging to the dialog's
// own thread so that it blocks only that dialog.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/skins/skin_dialog_common.h"
#include "gui/win32/face_drawing.h"

namespace pendolux::wingui {

inline constexpr DWORD skin_dialog_style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

HWND add_push_button(HWND window, const char* caption, int x, int y, int width, int height, int id);

// The preview: a static picture control showing one bitmap at its natural
// size, empty at first, and the image the sample face is drawn into.
class Preview {
public:
    Preview(HWND window, int x, int y, int id);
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
// The open or save dialog with a title and one filter ("label|patterns"):
// default folder, no change of the current directory, no overwrite question,
// no extension of its own. The full path, or the empty text when cancelled.
std::string ask_for_file(HWND dialog, FileDialogKind kind, const char* title, const char* filter);

// An OK box with the notice's title and text.
void show_notice(const Notice& notice);

// A dialog picture decoded by content (none when it does not decode).
std::shared_ptr<const SkinBitmap> decode_dialog_picture(const PictureSource& source);

}  // namespace pendolux::wingui
