/*
 * Draws one frame of the cursor overlay from plain values, turning score units into pixels with
 * scale. Hidden lyrics replace the verse numbers and the tint with a mask, while the current bar
 * is drawn in both cases, back to front: column, lit heads, needle. A flash value worked out from
 * the bar's progress brightens the column and the heads together. The struct keeps no drawing
 * state, so shouldRepaint can compare two of them to tell whether a new frame is due.
 */
#include "features/hymns/presentation/widgets/hymn_score_cursor_painter.h"

#include "features/hymns/presentation/widgets/score_diamond.h"
#include "shared/widgets/effects/blurred_shape.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>

namespace lectorio {
namespace {

constexpr double kHeadCentre = 0.59; // staff spaces right of a head's left x

QRectF scaledRect(double x, double y, double w, double h, double scale)
{
    return {x * scale, y * scale, w * scale, h * scale};
}

// Sixteenth steps: the glow of each step is blurred once and reused.
double glowStep(double value) { return std::round(value * 16.0) / 16.0; }

} // namespace

void HymnScoreCursorPainter::paint(QPainter &painter, const QSizeF &) const
{
    // The helpers change pen, brush and font freely; this save and the restore at the end keep
    // those changes from the caller.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (lyricsHidden) {
        // The mask covers the full system width of each row, not just the stretch that holds
        // syllables.
        for (const ScoreSystem &system : systems)
            for (const VerseRow &row : system.rows)
                painter.fillRect(scaledRect(system.x, row.y, system.w, row.h, scale), maskColor);
    } else {
        _paintVerseNumbers(painter);
        if (activeVerse > 0)
            for (const ScoreSystem &system : systems)
                if (const auto row = system.rowFor(activeVerse))
                    painter.fillRect(scaledRect(system.x, row->y, system.w, row->h, scale), withAlpha(accent, 0.17));
    }
    // A bar without width draws nothing at all, not even the needle.
    if (bar && bar->width > 0) {
        // The flash fades over the first 35 % of the bar: progress 0 gives 1, 0.07 gives 0.8, and
        // from 0.35 on it is 0. Reduced motion holds it at 0, which leaves the steady column and
        // glow.
        const double flash = reduceMotion ? 0.0 : std::clamp(1.0 - bar->progress / 0.35, 0.0, 1.0);
        _paintColumn(painter, scaledRect(bar->x, bar->systemTop, bar->width, bar->systemHeight, scale), flash);
        _paintLitHeads(painter, *bar, flash);
        _paintNeedle(painter, *bar);
    }
    painter.restore();
}

// Compares the inputs that change as the music moves or the look changes. The systems and the
// staff space are left out; the cursor layer takes both from a map it keeps for its whole life.
bool HymnScoreCursorPainter::shouldRepaint(const HymnScoreCursorPainter &old) const
{
    const auto barInputs = [](const std::optional<CursorBar> &b) {
        return b ? std::optional(std::array{b->x, b->width, b->systemTop, b->progress, b->needleX}) : std::nullopt;
    };
    return barInputs(bar) != barInputs(old.bar) || activeVerse != old.activeVerse || scale != old.scale ||
           accent != old.accent || diamondColor != old.diamondColor || lyricsHidden != old.lyricsHidden ||
           maskColor != old.maskColor || reduceMotion != old.reduceMotion;
}

void HymnScoreCursorPainter::_paintVerseNumbers(QPainter &painter) const
{
    painter.setPen(accent);
    for (const ScoreSystem &system : systems) {
        if (system.shared)
            continue;
        for (qsizetype j = 0; j < system.rows.size(); ++j) {
            const VerseRow &row = system.rows[j];
            // The number hangs to the left of the row's x, so a row without a positive x has no
            // place for one.
            if (row.x <= 0)
                continue;
            // The type size follows the row height in pixels: a row 100 units high at scale 0.1
            // gives 4.2 px and is drawn, at 0.09 it gives 3.78 px and is skipped as too small.
            const double size = row.h * scale * 0.42;
            if (size < 4)
                continue;
            QFont font = kitFont(size, 500);
            if (!fontFamily.isEmpty())
                font.setFamily(fontFamily);
            // The row's own number wins; without one its position counts, so the first row reads
            // "1.".
            const QString label = QString::number(row.n.value_or(int(j) + 1)) + QLatin1Char('.');
            const QFontMetricsF metrics(font);
            // The label ends half a type size before the text: with x 200, scale 0.1 and size 10
            // its right edge is at 15 px.
            const double right = row.x * scale - 0.5 * size;
            const double centreY = (row.y + row.h / 2) * scale;
            const QRectF box(right - metrics.horizontalAdvance(label), centreY - metrics.height() / 2,
                             metrics.horizontalAdvance(label), metrics.height());
            painter.setFont(font);
            painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, label);
        }
    }
}

void HymnScoreCursorPainter::_paintColumn(QPainter &painter, const QRectF &column, double flash) const
{
    constexpr double kRadius = 5;
    paintBlurredPath(painter, roundedPath(column.translated(2.5, 3.5), CornerRadii::all(kRadius)), QColor::fromRgba(0x26000000), 5);
    // The blur is given the stepped value, so nearby frames share one of 17 glows: a flash of 0.8
    // becomes 0.8125 and grows the column by 2.625 px on every side. The gradient below is cheap
    // to redraw and uses the exact flash.
    const double glow = glowStep(flash);
    const double grow = 1 + 2 * glow;
    paintBlurredPath(painter, roundedPath(column.adjusted(-grow, -grow, grow, grow), CornerRadii::all(kRadius + grow)),
                     withAlpha(accent, 0.16 + 0.24 * glow), 6 + 6 * glow);

    QLinearGradient fill(column.topLeft(), column.bottomRight());
    fill.setColorAt(0, withAlpha(accent, 0.36 + 0.12 * flash));
    fill.setColorAt(1, withAlpha(accent, 0.16));
    painter.setPen(QPen(withAlpha(accent, 0.58), 1.4));
    painter.setBrush(fill);
    painter.drawRoundedRect(column, kRadius, kRadius);

    painter.setPen(QPen(withAlpha(Qt::white, 0.5), 1.1, Qt::SolidLine, Qt::RoundCap));
    // The light line along the left edge stops 5 px short at both ends, the corner radius, so it
    // stays on the straight part of the edge.
    painter.drawLine(QPointF(column.left() + 1.4, column.top() + 5), QPointF(column.left() + 1.4, column.bottom() - 5));
    painter.setBrush(Qt::NoBrush);
}

void HymnScoreCursorPainter::_paintLitHeads(QPainter &painter, const CursorBar &bar, double flash) const
{
    // The glow reaches from 1.15 staff spaces at rest to 1.7 at full flash; with space 180 and
    // scale 0.1 that is 20.7 to 30.6 px. barBounds in the cursor layer relies on this upper limit
    // for its margin.
    const double r = space * scale * (1.15 + 0.55 * flash);
    if (bar.heads.isEmpty() || r <= 0)
        return;
    painter.setPen(Qt::NoPen);
    for (const NoteHead &head : bar.heads) {
        const QPointF centre(head.x * scale + kHeadCentre * space * scale, head.y * scale);
        QRadialGradient glow(centre, r);
        glow.setColorAt(0, withAlpha(accent, 0.5 + 0.3 * flash));
        glow.setColorAt(1, withAlpha(accent, 0.0));
        painter.setBrush(glow);
        painter.drawEllipse(centre, r, r);
    }
    painter.setBrush(Qt::NoBrush);
}

void HymnScoreCursorPainter::_paintNeedle(QPainter &painter, const CursorBar &bar) const
{
    const QColor gold = QColor::fromRgba(kNeedleGold);
    // The same shift as for the lit heads, so the needle runs through a head's centre when needleX
    // equals that head's x. At x 1000, space 180 and scale 0.1 it lands on 110.62 px.
    const double nx = bar.needleX * scale + kHeadCentre * space * scale;
    const double y1 = bar.systemTop * scale + 4;
    const double y2 = (bar.systemTop + bar.systemHeight) * scale - 4;
    painter.setPen(QPen(QColor::fromRgba(0x33000000), 1.6));
    painter.drawLine(QPointF(nx + 0.9, y1), QPointF(nx + 0.9, y2));
    paintBlurredLine(painter, QPointF(nx, y1), QPointF(nx, y2), 3.4, withAlpha(gold, 0.45), 3.5);
    painter.setPen(QPen(gold, 1.7, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(nx, y1), QPointF(nx, y2));
    if (bar.heads.isEmpty())
        return;
    // y grows downwards, so the smallest y is the highest head. The return above keeps the list
    // from being empty here, which reading the result requires. The diamond takes its height from
    // that head but its x from the needle.
    const auto top = std::ranges::min_element(bar.heads, {}, &NoteHead::y);
    _paintDiamond(painter, QPointF(nx, top->y * scale), 0.62 * space * scale);
}

void HymnScoreCursorPainter::_paintDiamond(QPainter &painter, QPointF centre, double halfSize) const
{
    const QPainterPath diamond = scoreDiamondPath(centre, halfSize);
    paintBlurredPath(painter, diamond.translated(1.2, 1.8), QColor::fromRgba(0x55000000), 2);
    QLinearGradient fill(centre - QPointF(halfSize, halfSize), centre + QPointF(halfSize, halfSize));
    fill.setColorAt(0, lerpColor(diamondColor, Qt::white, 0.35));
    fill.setColorAt(1, diamondColor);
    QPen outline(QColor::fromRgba(kNeedleGold), 1.3);
    outline.setJoinStyle(Qt::RoundJoin);
    painter.setPen(outline);
    painter.setBrush(fill);
    painter.drawPath(diamond);
    painter.setBrush(Qt::NoBrush);
}

} // namespace lectorio
