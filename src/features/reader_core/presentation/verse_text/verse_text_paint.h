#pragma once

// Drawing laid-out verse items. Each distinct piece of text is shaped into
// glyph runs the first time it is painted, and kept.

#include "features/reader_core/application/verse_flow_geometry.h"
#include "features/reader_core/presentation/verse_text/verse_text_style.h"

#include <QGlyphRun>
#include <QHash>
#include <QPair>

#include <functional>
#include <optional>
#include <span>

class QPainter;

namespace lectorio {

struct VerseGlyphs {
    QList<QGlyphRun> runs;
    double ascent = 0.0;
};

class VerseGlyphCache final {
public:
    [[nodiscard]] static VerseGlyphCache &instance();

    [[nodiscard]] const VerseGlyphs &glyphs(const VerseFonts::Face &face, const QString &text);
    void clear() { _glyphs.clear(); }
    [[nodiscard]] qsizetype size() const { return _glyphs.size(); }

private:
    QHash<QPair<int, QString>, VerseGlyphs> _glyphs;
};

// The colours verse text takes besides a token's own.
struct VerseTextPalette {
    QColor text;
    QColor muted;
    QColor primary;
    QColor background;
    [[nodiscard]] static VerseTextPalette fromAppColors();
};

// Every text line's leading is shared equally above and below its glyphs.
// How far a verse number shows as the one sounding, 0 to 1 (it fades between the two).
using VerseSoundingLevel = std::function<double(const VerseFlowItem &item)>;

// Only items within `visible` are drawn (all of them when it is null).
void paintVerseItems(QPainter &painter, std::span<const VerseFlowItem> items, const VerseFlowGeometry &geometry,
                     const VerseFonts &fonts, const VerseTextPalette &palette, bool rightToLeft,
                     const QRectF &visible = QRectF(), const VerseSoundingLevel &soundingLevel = {});

// The chapter numeral in its box, filled while highlighted.
void paintDropCapNumeral(QPainter &painter, const QRectF &box, int chapter, const VerseTextStyle &style,
                         const QColor &fill, const QColor &textColor);

} // namespace lectorio
