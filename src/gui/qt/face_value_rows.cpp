#include "gui/qt/face_value_rows.h"

#include <cstring>

namespace pendolux::gui {

void FaceValueRows::draw_whole(QImage& target, const QImage* picture, const ColorTriple& label_color,
                               const ColorTriple& value_color, const ValueTexts& texts, bool paused) {
    draw_face(target, picture, label_color, value_color, texts[0], texts[1], texts[2], paused);
    // Without a covering picture each drawing lands on the ones before:
    // nothing to restore a row from, so every drawing stays a whole one.
    kept_ = covers_face(picture, target);
    if (!kept_) {
        background_ = QImage();
        return;
    }
    look_ = {picture->cacheKey(), color_value(label_color), color_value(value_color), paused};
    background_ = captioned_picture(*picture, label_color, target.size());
    if (paused) draw_pause_mark(background_, value_color);  // detaches from the kept picture
    texts_ = texts;
    for (std::size_t row = 0; row < texts.size(); ++row) bands_[row] = value_text_band(row, texts[row]);
    target_key_ = target.cacheKey();
}

void FaceValueRows::draw(QImage& target, const QImage* picture, const ColorTriple& label_color,
                         const ColorTriple& value_color, const ValueTexts& texts, bool paused) {
    const bool same_look =
        kept_ && covers_face(picture, target) && target.cacheKey() == target_key_ &&
        target.format() == background_.format() && target.size() == background_.size() &&
        look_ == Look{picture->cacheKey(), color_value(label_color), color_value(value_color), paused};
    if (!same_look) {
        draw_whole(target, picture, label_color, value_color, texts, paused);
        return;
    }
    // The bands of the old and the new texts go back to the captioned
    // picture; every value whose band meets them is drawn again inside them.
    QRegion restore;
    for (std::size_t row = 0; row < texts.size(); ++row) {
        if (texts[row] == texts_[row]) continue;
        const QRect band = value_text_band(row, texts[row]);
        restore += bands_[row] | band;
        bands_[row] = band;
        texts_[row] = texts[row];
    }
    if (restore.isEmpty()) return;
    const auto row_bytes = static_cast<std::size_t>(target.bytesPerLine());
    for (const QRect& rect : restore)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::memcpy(target.scanLine(y), background_.constScanLine(y), row_bytes);
    ValueRowSet rows{};
    for (std::size_t row = 0; row < rows.size(); ++row) rows[row] = restore.intersects(bands_[row]);
    draw_values(target, value_color, texts_, rows, restore, paused);
    target_key_ = target.cacheKey();
}

}  // namespace pendolux::gui
