#pragma once
#include <QImage>
#include <memory>

namespace pendolux::gui {
// The current skin's picture at start-up: the built-in picture when skin_path
// is empty, otherwise the file it names, decoded by content (null when that fails).
std::shared_ptr<const QImage> load_current_skin_picture();

// The part of a skin picture the face ever shows (its top-left 100 x 100);
// a larger picture is not kept whole for as long as the skin is in use.
QImage face_part(QImage picture);
}  // namespace pendolux::gui
