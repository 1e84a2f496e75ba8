#pragma once
// The meter's current skin picture. Main thread only: the skin chooser hands
// its replacement to the main thread, so a redraw never meets a released picture.
#include <memory>

#include "gui/win32/face_drawing.h"

namespace pendolux::wingui {

// Start-up: the built-in picture when skin_path is empty, otherwise the file
// it names, decoded by content (none when that fails).
void load_current_skin_picture();
std::shared_ptr<const SkinBitmap> current_skin_picture();
void replace_skin_picture(std::shared_ptr<const SkinBitmap> picture);

}  // namespace pendolux::wingui
