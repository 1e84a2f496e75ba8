#include "gui/qt/value_glyphs.h"

#include <QGlyphRun>
#include <QImage>
#include <QTextLayout>
#include <QVarLengthArray>
#include <vector>

#include "gui/qt/text_encoding.h"

namespace pendolux::gui {
namespace {

// Every character a value text holds: digits, blanks, sign, point and units.
constexpr std::string_view value_characters = " -.0123456789ckm";

// A text in which every ordered pair of value characters stands side by side
// once: a pair the font kerns or joins shows up as a glyph that moved.
std::string every_pair() {
    std::string text;
    for (const char first : value_characters)
        for (const char second : value_characters) {
            text += first;
            text += second;
        }
    return text;
}

}  // namespace

ValueGlyphs::ValueGlyphs(const QFont& font) { usable_ = learn(font) && draws_like_text(font); }

bool ValueGlyphs::learn(const QFont& font) {
    const std::string sample = every_pair();
    QTextLayout layout(from_cp1252(sample), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return false;
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // One font for all of them, one glyph per character, all on the baseline.
    if (runs.size() != 1) return false;
    const QList<quint32> indexes = runs[0].glyphIndexes();
    const QList<QPointF> positions = runs[0].positions();
    if (indexes.size() != static_cast<qsizetype>(sample.size()) || positions.size() != indexes.size()) return false;
    raw_font_ = runs[0].rawFont();
    const qreal baseline = positions[0].y();
    for (std::size_t i = 0; i < sample.size(); ++i) {
        const auto at = static_cast<qsizetype>(i);
        if (positions[at].y() != baseline) return false;
        const qreal next = i + 1 < sample.size() ? positions[at + 1].x() : line.horizontalAdvance();
        Glyph& glyph = glyphs_[static_cast<unsigned char>(sample[i])];
        const Glyph seen{indexes[at], next - positions[at].x(), true};
        // The same glyph and the same advance beside every neighbour.
        if (glyph.known && (glyph.index != seen.index || glyph.advance != seen.advance)) return false;
        glyph = seen;
    }
    return positions[0].x() == 0;
}

bool ValueGlyphs::draws_like_text(const QFont& font) const {
    const std::string sample = every_pair();
    const QFontMetrics metrics(font);
    QImage as_text(metrics.horizontalAdvance(from_cp1252(sample)) + 8, metrics.height() + 8, QImage::Format_RGB32);
    as_text.fill(Qt::black);
    QImage as_glyphs = as_text;
    const QPointF origin(3, 3 + metrics.ascent());
    {
        QPainter painter(&as_text);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(origin, from_cp1252(sample));
    }
    {
        QPainter painter(&as_glyphs);
        painter.setPen(Qt::white);
        if (!draw_glyphs(painter, origin, sample)) return false;
    }
    return as_text == as_glyphs;
}

bool ValueGlyphs::draw(QPainter& painter, QPointF origin, std::string_view text) const {
    return usable_ && draw_glyphs(painter, origin, text);
}

bool ValueGlyphs::draw_glyphs(QPainter& painter, QPointF origin, std::string_view text) const {
    if (!raw_font_.isValid()) return false;
    // A value text fits on the stack.
    QVarLengthArray<quint32, 32> indexes(static_cast<qsizetype>(text.size()));
    QVarLengthArray<QPointF, 32> positions(static_cast<qsizetype>(text.size()));
    qreal x = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& glyph = glyphs_[static_cast<unsigned char>(text[i])];
        if (!glyph.known) return false;
        indexes[static_cast<qsizetype>(i)] = glyph.index;
        positions[static_cast<qsizetype>(i)] = QPointF(x, 0);
        x += glyph.advance;
    }
    if (text.empty()) return true;
    QGlyphRun run;
    run.setRawFont(raw_font_);
    run.setRawData(indexes.data(), positions.data(), static_cast<int>(text.size()));
    painter.drawGlyphRun(origin, run);
    return true;
}

}  // namespace pendolux::gui
