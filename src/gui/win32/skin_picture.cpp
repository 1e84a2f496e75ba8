#include "gui/win32/skin_picture.h"

#include "core/config/program_state.h"
#include "core/skins/skin_chooser.h"
#include "gui/win32/picture_loader.h"

namespace pendolux::wingui {
namespace {
std::shared_ptr<const SkinBitmap> the_picture;
}  // namespace

void load_current_skin_picture() {
    const std::string path = skin_picture_file(config());
    const auto picture = path.empty() ? builtin_skin_picture() : load_picture_file(path);
    the_picture = picture ? to_skin_bitmap(*picture) : nullptr;
}

std::shared_ptr<const SkinBitmap> current_skin_picture() { return the_picture; }

void replace_skin_picture(std::shared_ptr<const SkinBitmap> picture) { the_picture = std::move(picture); }

}  // namespace pendolux::wingui
