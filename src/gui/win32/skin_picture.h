#pragma once
// The meter's current skin picture. Main thread only: the skin chooser hands
// its replacement to the main thread, so a redraw never meets a released picture.
#include <memory>

#include "core/skins/skin_dialog_common.h"
#include "gui/win32/face_drawing.h"

namespace pendolux::wingui {

// Start-up: the built-in picture when skin_path is empty, otherwise the file
// it names, decoded by content (none when that fails).
void load_current_skin_picture();
// The one way from a picture source to the face's picture: decoded by
// content; null when it does not decode.
std::shared_ptr<const SkinBitmap> skin_picture_for(const PictureSource& source);
std::shared_ptr<const SkinBitmap> current_skin_picture();
void replace_skin_picture(std::shared_ptr<const SkinBitmap> picture);

}  // namespace pendolux::wingui
