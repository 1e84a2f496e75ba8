#pragma once
// Value texts drawn from glyphs laid out once per character, instead of
// shaping every new text: the distance changes with nearly every redraw.
// Used only where it is known to give what drawing the text would give.
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <array>
#include <string_view>

namespace pendolux::gui {

class ValueGlyphs {
public:
    // Lays out the characters of value texts in font once, and checks that
    // they sit side by side as in a whole text and draw the same pixels.
    explicit ValueGlyphs(const QFont& font);

    // Draws text with its baseline's start at origin; false (nothing drawn)
    // when the text has a character that is not known to be placed alike.
    bool draw(QPainter& painter, QPointF origin, std::string_view text) const;

    bool usable() const { return usable_; }

private:
    struct Glyph {
        quint32 index = 0;
        qreal advance = 0;
        bool known = false;
    };
    bool learn(const QFont& font);
    bool draws_like_text(const QFont& font) const;
    bool draw_glyphs(QPainter& painter, QPointF origin, std::string_view text) const;

    std::array<Glyph, 256> glyphs_{};
    QRawFont raw_font_;
    bool usable_ = false;
};

}  // namespace pendolux::gui
