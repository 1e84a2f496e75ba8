/*
 * Turns a picture source into the shared, read-only face picture. The built-in picture or a loaded
 * file is refused when absent or null, otherwise cut by face_part and shared. Callers get either a
 * usable picture or nullptr.
 */
#include "gui/qt/skin_picture.h"

#include <algorithm>

#include "core/config/program_state.h"
#include "core/display/face_layout.h"
#include "core/skins/skin_chooser.h"
#include "gui/qt/picture_loader.h"

namespace pendolux::gui {

std::shared_ptr<const QImage> skin_picture_for(const PictureSource& source) {
    // The built-in picture is wrapped in an optional so both branches yield the same type for the
    // null check below.
    auto picture = source.builtin ? std::optional(builtin_skin_picture()) : load_picture_file(source.path);
    if (!picture || picture->isNull()) return nullptr;
    return std::make_shared<const QImage>(face_part(std::move(*picture)));
}

std::shared_ptr<const QImage> load_current_skin_picture() { return skin_picture_for(current_picture_source(config())); }

QImage face_part(QImage picture) {
    // Only a side longer than face_size is cut; a picture face_size + 50 wide and 10 high keeps
    // its 10 rows and loses 50 columns.
    if (picture.width() <= face_layout::face_size && picture.height() <= face_layout::face_size) return picture;
    // copy() makes a picture of its own, so the large one is released.
    return picture.copy(0, 0, std::min(picture.width(), face_layout::face_size),
                        std::min(picture.height(), face_layout::face_size));
}

}  // namespace pendolux::gui
