#pragma once
// Pictures by their content, never by their name (the core's rule): "BM" is
// a Windows bitmap, decoded by GDI; otherwise an icon file, decoded by the
// system's icon reader, then PNG through the core's libpng decoder.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/skins/picture.h"
#include "gui/win32/face_drawing.h"

namespace pendolux::wingui {

std::optional<Picture> load_picture_bytes(std::span<const std::uint8_t> bytes);
std::optional<Picture> load_picture_file(const std::string& path);
// The built-in skin picture, decoded from the program's data.
std::optional<Picture> builtin_skin_picture();

// The picture as the face copies it: its top-left 100 x 100 at most, colours
// weighted by alpha, no alpha.
std::shared_ptr<const SkinBitmap> to_skin_bitmap(const Picture& picture);

// Pieces, for tests.
std::optional<Picture> decode_windows_bitmap(std::span<const std::uint8_t> bytes);
std::optional<Picture> decode_icon_file(std::span<const std::uint8_t> bytes);

}  // namespace pendolux::wingui
