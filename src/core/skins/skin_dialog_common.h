#pragma once
// What the skin chooser and the skin creator have in common: the working
// colours, the colour buttons and the notices they show. The front end shows
// the windows and dialogs; these rules decide what happens.
#include <cstdint>
#include <optional>
#include <string>

#include "core/config/config_record.h"
#include "core/skins/skin_dialog_texts.h"

namespace pendolux {

struct WorkingColors {
    ColorTriple text;
    ColorTriple result;
    bool operator==(const WorkingColors&) const = default;
};

enum class ColorTarget { text, result };

// A colour button ("Textfarbe" / "Ergebnisse"): without a dialog picture no
// result (the front end shows the no-skin notice); otherwise the colour the
// colour dialog starts with, packed as red + green * 256 + blue * 65536.
std::optional<std::uint32_t> color_dialog_preset(const WorkingColors& colors, bool has_picture, ColorTarget target);
// The colour dialog was confirmed: the working colour becomes the red, green
// and blue bytes of the packed value.
void take_picked_color(WorkingColors& colors, ColorTarget target, std::uint32_t packed);

// Where a dialog picture is decoded from.
struct PictureSource {
    bool builtin = false;  // the built-in skin picture, from the program's data
    std::string path;      // otherwise this file, decoded by content
};

// Notices: see skin_dialog_texts.h.
using skin_dialog_text::no_skin_notice;
using skin_dialog_text::Notice;
using skin_dialog_text::save_failed_notice;
using skin_dialog_text::wrong_picture_size_notice;

// The creator accepts only pictures exactly this wide and high.
inline constexpr int skin_picture_side = 100;

}  // namespace pendolux
