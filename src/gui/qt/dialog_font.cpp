#include "gui/qt/dialog_font.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/display/face_layout.h"

namespace pendolux::gui {

QFont dialog_font() {
    constexpr int points = 8;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen ? static_cast<int>(screen->logicalDotsPerInchY() + 0.5) : 96;
    QFont font;
    // Liberation Sans has Arial's metrics and stands in for it where Arial is missing.
    font.setFamilies(QStringList{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setWeight(QFont::Normal);
    // The 8 points are the whole character cell, as the dialog font's size is
    // given there (11 pixels a line at 96 dpi); the fixed controls were made
    // for it.
    constexpr int reference = 100;
    font.setPixelSize(reference);
    const QFontMetricsF metrics(font);
    const double cell_per_pixel = (metrics.ascent() + metrics.descent()) / reference;
    const int cell = face_layout::font_pixel_height(points, dpi);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(cell / cell_per_pixel))));
    return font;
}

}  // namespace pendolux::gui
