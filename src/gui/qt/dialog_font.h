#pragma once
// The font of the dialogs' controls. Their fixed sizes were made for the
// Windows dialog font, 8 points of an Arial-metric face (about 11 pixels a
// line); the desktop's own font is larger and would clip the texts.
#include <QFont>

namespace pendolux::gui {

QFont dialog_font();

}  // namespace pendolux::gui
