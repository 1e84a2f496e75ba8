// Value texts drawn from glyphs laid out once must give the pixels that
// drawing the text gives, and a text they cannot place is left to the caller.
#include "gui/qt/value_glyphs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/qt/face_drawing.h"
#include "gui/qt/text_encoding.h"
#include "support/qt_application.h"

namespace pendolux::gui {
namespace {

class ValueGlyphsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::qt_application(); }
};

QImage dark_image() {
    QImage image(140, 24, QImage::Format_RGB32);
    image.fill(qRgb(20, 30, 40));
    return image;
}

TEST_F(ValueGlyphsTest, GlyphsDrawTheSamePixelsAsTheText) {
    const QFont& font = face_fonts().value;
    const ValueGlyphs glyphs(font);
    ASSERT_TRUE(glyphs.usable()) << "the value font kerns or joins value characters here";
    const QFontMetrics metrics(font);
    const std::vector<std::string> texts{
        "   512.29 cm", "        1259", "  1000000000", "          -1", "21474.836 km", "", "            ", "0",
        "-2147483648",  "99 cm"};
    for (const QColor& color : {QColor(0, 140, 200), QColor(255, 255, 255), QColor(0x2C, 1, 0)})
        for (const std::string& text : texts) {
            for (const qreal x : {0.0, 3.0}) {
                const QPointF origin(x, 2 + metrics.ascent());
                QImage as_text = dark_image(), as_glyphs = dark_image();
                QPainter text_painter(&as_text);
                text_painter.setFont(font);
                text_painter.setPen(color);
                text_painter.drawText(origin, from_cp1252(text));
                text_painter.end();
                QPainter glyph_painter(&as_glyphs);
                glyph_painter.setPen(color);
                ASSERT_TRUE(glyphs.draw(glyph_painter, origin, text)) << text;
                glyph_painter.end();
                EXPECT_EQ(as_glyphs, as_text) << "'" << text << "' at " << x;
            }
        }
}

TEST_F(ValueGlyphsTest, TextsWithOtherCharactersAreLeftUndrawn) {
    const ValueGlyphs glyphs(face_fonts().value);
    const std::vector<std::string> texts{"fi", "1.000,5 m", "AV", "\xE4",
                                         std::string("1\0"
                                                     "2",
                                                     3)};
    for (const std::string& text : texts) {
        QImage image = dark_image();
        const QImage before = image;
        QPainter painter(&image);
        painter.setPen(Qt::white);
        EXPECT_FALSE(glyphs.draw(painter, QPointF(0, 15), text)) << text;
        painter.end();
        EXPECT_EQ(image, before) << text;
    }
}

// The face as drawn through the glyphs against the face drawn plainly:
// picture and captions, then each value text drawn as text.
TEST_F(ValueGlyphsTest, FaceValuesMatchPlainTextDrawing) {
    QImage picture(100, 100, QImage::Format_ARGB32);
    picture.fill(qRgba(40, 50, 60, 255));
    const ValueTexts texts{"   512.29 cm", "  1000000000", "       7164\xE4"};
    QImage face = make_face_image();
    draw_face(face, &picture, {100, 100, 100}, {0, 140, 200}, texts[0], texts[1], texts[2]);

    QImage plain = make_face_image();
    draw_face(plain, &picture, {100, 100, 100}, {0, 140, 200}, "", "", "");
    QPainter painter(&plain);
    painter.setFont(face_fonts().value);
    painter.setPen(QColor(0, 140, 200));
    const int ascent = QFontMetrics(face_fonts().value, &plain).ascent();
    painter.drawText(QPoint(3, 18 + ascent), from_cp1252(texts[0]));
    painter.drawText(QPoint(0, 46 + ascent), from_cp1252(texts[1]));
    painter.drawText(QPoint(0, 74 + ascent), from_cp1252(texts[2]));
    painter.end();
    EXPECT_EQ(face, plain);
}

}  // namespace
}  // namespace pendolux::gui
