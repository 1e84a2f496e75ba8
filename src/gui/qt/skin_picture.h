#pragma once
#include <QImage>
#include <memory>

#include "core/skins/skin_dialog_common.h"

namespace pendolux::gui {
// The one way from a picture source to the face's picture: decoded by
// content, cut to the part the face shows; null when it does not decode.
std::shared_ptr<const QImage> skin_picture_for(const PictureSource& source);

// The current skin's picture at start-up, from skin_path.
std::shared_ptr<const QImage> load_current_skin_picture();

// The part of a skin picture the face ever shows (its top-left 100 x 100);
// a larger picture is not kept whole for as long as the skin is in use.
QImage face_part(QImage picture);
}  // namespace pendolux::gui
