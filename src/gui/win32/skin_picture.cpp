#include "gui/win32/skin_picture.h"

#include "core/config/program_state.h"
#include "core/skins/skin_chooser.h"
#include "gui/win32/picture_loader.h"

namespace pendolux::wingui {
namespace {
std::shared_ptr<const SkinBitmap> the_picture;
}  // namespace

std::shared_ptr<const SkinBitmap> skin_picture_for(const PictureSource& source) {
    const auto picture = source.builtin ? builtin_skin_picture() : load_picture_file(source.path);
    return picture ? to_skin_bitmap(*picture) : nullptr;
}

void load_current_skin_picture() { the_picture = skin_picture_for(current_picture_source(config())); }

std::shared_ptr<const SkinBitmap> current_skin_picture() { return the_picture; }

void replace_skin_picture(std::shared_ptr<const SkinBitmap> picture) { the_picture = std::move(picture); }

}  // namespace pendolux::wingui
