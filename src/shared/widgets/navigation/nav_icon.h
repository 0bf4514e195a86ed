#pragma once

// Icons by Material name ("menu_book_outlined": the suffix picks the font,
// the rest is the ligature) or by SVG asset, drawn in one colour.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace lectorio {

struct IconGlyph {
    QString family;   // the font family of the name's style
    QString ligature; // the text that the font turns into the glyph
};

// The font and ligature of a Material icon name.
[[nodiscard]] IconGlyph iconGlyphFor(const QString &name);
// The icon font at a pixel size; loaded from the assets on first use.
[[nodiscard]] QFont iconFont(const QString &name, double pixelSize);
// Loads every icon font now, from any thread: a font added later empties the
// adding thread's cache of fonts, which then has to find each of them again.
void registerIconFonts();

// Draws the SVG (an "assets/..." path or a file path) when given, at
// size × svgScale centred in a square of size; else the named glyph at size.
void paintIcon(QPainter &painter, const QRectF &box, const QString &name, const std::optional<QString> &svgAsset,
               const QColor &colour, double size, double svgScale = 1.0);

} // namespace lectorio
