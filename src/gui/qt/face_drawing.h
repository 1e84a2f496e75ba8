#pragma once
// Drawing one meter face by the face layout: used by the meter and by the
// previews of both skin dialogs.
#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <array>
#include <string>

#include "core/config/config_record.h"

namespace pendolux::gui {

struct FaceFonts {
    QFont label;  // Arial 8 pt
    QFont value;  // Arial 11 pt bold
};
// The two fonts for the primary screen's logical DPI (made once per thread).
const FaceFonts& face_fonts();

// A 100 x 100 display-compatible face image, filled black.
QImage make_face_image();

// Paints the picture (plain pixel copy at its own size, none when null), the
// three captions in label_color and the three value texts (Windows-1252, drawn
// as passed) in value_color onto target. Nothing else of target is touched.
// paused: the values dimmed and the pause mark drawn (face_layout.h).
void draw_face(QImage& target, const QImage* picture, const ColorTriple& label_color, const ColorTriple& value_color,
               const std::string& distance_text, const std::string& clicks_text, const std::string& keystrokes_text,
               bool paused = false);

// The pause mark in value_color.
void draw_pause_mark(QImage& target, const ColorTriple& value_color);

// The value texts in drawing order: distance, clicks, keystrokes.
using ValueTexts = std::array<std::string, 3>;
using ValueRowSet = std::array<bool, 3>;

// The value texts that `rows` selects, drawn as draw_face draws them but only
// inside clip (a clipped drawing leaves the same pixels there as a whole one);
// dimmed while counting is paused.
void draw_values(QImage& target, const ColorTriple& value_color, const ValueTexts& texts, const ValueRowSet& rows,
                 const QRegion& clip, bool dimmed = false);

// The face-wide band of rows that a value text may touch (its ink with a
// margin for smoothing, within the face).
QRect value_text_band(std::size_t row, const std::string& text);

// Whether the picture leaves nothing of the previous face.
bool covers_face(const QImage* picture, const QImage& target);

// A covering picture with its captions, as draw_face puts it under the
// values: shared with draw_face's own keeping, so cheap while unchanged.
QImage captioned_picture(const QImage& picture, const ColorTriple& label_color, QSize face_size);

// A colour triple as Qt shows it (components taken as their low 8 bits).
QColor to_qcolor(const ColorTriple& color);

}  // namespace pendolux::gui
