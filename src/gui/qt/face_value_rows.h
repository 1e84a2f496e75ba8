#pragma once
// Redraws a face the way draw_face does, but cheaply under a stream of new
// totals: over a picture that covers the face, only the value rows whose text
// changed are drawn again, on their band of the kept captioned picture.
#include <QImage>
#include <QRect>
#include <array>
#include <cstdint>
#include <string>

#include "core/config/config_record.h"
#include "gui/qt/face_drawing.h"

namespace pendolux::gui {

class FaceValueRows {
public:
    // Same arguments and the same resulting pixels as draw_face. Whatever
    // else changed target since the last call makes it a whole drawing.
    void draw(QImage& target, const QImage* picture, const ColorTriple& label_color, const ColorTriple& value_color,
              const ValueTexts& texts, bool paused = false);

private:
    struct Look {
        qint64 picture_key = 0;
        std::int32_t label_value = 0, value_value = 0;
        bool paused = false;
        bool operator==(const Look&) const = default;
    };

    void draw_whole(QImage& target, const QImage* picture, const ColorTriple& label_color,
                    const ColorTriple& value_color, const ValueTexts& texts, bool paused);

    bool kept_ = false;  // false: the next drawing is a whole one
    qint64 target_key_ = 0;
    Look look_;
    QImage background_;  // the captioned picture the rows are restored from
    ValueTexts texts_;
    std::array<QRect, 3> bands_;
};

}  // namespace pendolux::gui
