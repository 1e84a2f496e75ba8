#include "gui/win32/skin_dialog_parts.h"

#include <commdlg.h>

#include <vector>

#include "core/display/value_text.h"
#include "gui/win32/dialog_window.h"
#include "gui/win32/message_box.h"
#include "gui/win32/picture_loader.h"

namespace pendolux::wingui {
namespace {

HWND owner_for(HWND dialog) {
    const HWND owner = current_message_box_owner();
    return owner != nullptr ? owner : dialog;
}

}  // namespace

HWND create_skin_dialog_window(const char* class_name, WNDPROC procedure, std::string_view title, int width, int height,
                               void* self) {
    return create_dialog_window(class_name, procedure, std::string(title).c_str(), skin_dialog_style, width, height,
                                self);
}

HWND add_push_button(HWND window, std::string_view caption, const skin_dialog_text::Place& place, int id) {
    return add_control(window, "BUTTON", std::string(caption).c_str(), BS_PUSHBUTTON | WS_TABSTOP, 0, place.x, place.y,
                       place.width, place.height, id);
}

Preview::Preview(HWND window, const skin_dialog_text::Place& place)
    : control_(
          add_control(window, "STATIC", "", SS_BITMAP, 0, place.x, place.y, place.width, place.height, preview_id)),
      image_(create_preview_image()) {}

Preview::~Preview() {
    hand_over(nullptr);
    if (image_ != nullptr) ::DeleteObject(image_);
}

void Preview::hand_over(HBITMAP bitmap) {
    if (control_ == nullptr || !::IsWindow(control_)) return;
    const auto previous = reinterpret_cast<HBITMAP>(
        ::SendMessageA(control_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    // A control that made a copy of an earlier bitmap hands the copy back.
    if (previous != nullptr && previous != image_) ::DeleteObject(previous);
    ::InvalidateRect(control_, nullptr, FALSE);
}

void Preview::show(const SkinBitmap& picture, const WorkingColors& colors) {
    if (image_ == nullptr) return;
    draw_face(image_, &picture, colors.text, colors.result, sample_distance_text, sample_clicks_text,
              sample_keystrokes_text);
    hand_over(nullptr);  // handed over again, so the control shows the new drawing
    hand_over(image_);
}

void Preview::clear() { hand_over(nullptr); }

std::optional<std::uint32_t> ask_for_color(HWND dialog, std::uint32_t preset) {
    static thread_local COLORREF custom[16] = {};
    CHOOSECOLORA choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = owner_for(dialog);
    choose.rgbResult = static_cast<COLORREF>(preset);
    choose.lpCustColors = custom;
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!::ChooseColorA(&choose)) return std::nullopt;
    return static_cast<std::uint32_t>(choose.rgbResult);
}

std::string ask_for_file(HWND dialog, FileDialogKind kind, std::string_view title,
                         const skin_dialog_text::FileFilter& filter) {
    // "label\0patterns\0\0"
    std::string filters(filter.label);
    filters += '\0';
    filters += filter.patterns;
    filters.append(2, '\0');
    const std::string title_text(title);
    std::vector<char> path(32768, '\0');
    OPENFILENAMEA dialog_data{};
    dialog_data.lStructSize = sizeof dialog_data;
    dialog_data.hwndOwner = owner_for(dialog);
    dialog_data.lpstrFilter = filters.c_str();
    dialog_data.nFilterIndex = 1;
    dialog_data.lpstrFile = path.data();
    dialog_data.nMaxFile = static_cast<DWORD>(path.size());
    dialog_data.lpstrTitle = title_text.c_str();
    dialog_data.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    const BOOL chosen =
        kind == FileDialogKind::open ? ::GetOpenFileNameA(&dialog_data) : ::GetSaveFileNameA(&dialog_data);
    return chosen ? std::string(path.data()) : std::string();
}

void show_notice(const Notice& notice) { show_message_box(notice.title, notice.text, MB_OK); }

void pick_skin_color(HWND dialog, std::optional<std::uint32_t> preset,
                     const std::function<void(std::uint32_t)>& picked) {
    if (!preset) {
        show_notice(no_skin_notice);
        return;
    }
    if (const auto color = ask_for_color(dialog, *preset)) picked(*color);
}

void refresh_preview(bool has_picture, std::shared_ptr<const SkinBitmap>& picture, Preview& preview,
                     const WorkingColors& colors) {
    if (!has_picture) {
        picture.reset();
        return;
    }
    if (picture) preview.show(*picture, colors);
}

}  // namespace pendolux::wingui
