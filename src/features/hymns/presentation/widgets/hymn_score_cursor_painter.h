#pragma once

// The layer over an engraved score that shows where the music is: the
// translucent column being sung, its glowing note heads, the gold needle with
// its diamond, the verse numbers and the sung verse's tint; or, with the
// lyrics hidden, every lyric row painted over in the paper colour.

#include "features/hymns/domain/hymn_score_playback.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

namespace lectorio {

struct HymnScoreCursorPainter {
    std::optional<CursorBar> bar;
    QList<ScoreSystem> systems;
    // 0: no verse is tinted.
    int activeVerse = 0;
    // Pixels per score unit.
    double scale = 1;
    double space = 180;
    QColor accent;
    QColor diamondColor;
    bool lyricsHidden = false;
    QColor maskColor;
    bool reduceMotion = false;
    QString fontFamily;

    static constexpr QRgb kNeedleGold = 0xFFE8B84B;

    void paint(QPainter &painter, const QSizeF &size) const;
    // Whether a painter with these inputs draws something other than the old one.
    [[nodiscard]] bool shouldRepaint(const HymnScoreCursorPainter &old) const;

    void _paintVerseNumbers(QPainter &painter) const;
    void _paintColumn(QPainter &painter, const QRectF &column, double flash) const;
    void _paintLitHeads(QPainter &painter, const CursorBar &bar, double flash) const;
    void _paintNeedle(QPainter &painter, const CursorBar &bar) const;
    void _paintDiamond(QPainter &painter, QPointF centre, double halfSize) const;
};

} // namespace lectorio
