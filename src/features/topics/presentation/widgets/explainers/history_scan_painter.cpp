/*
 * Computes and paints the two-lane century drawing for a given animation value and size.
 * historyScanFrame() turns these into positions, historyScanDots() derives the dots and whether
 * the scan has reached them, and historyDotLook() picks each dot's size and opacity. paint() runs
 * this chain afresh on each call and keeps nothing between calls, so the same value and size give
 * the same geometry. The x positions follow the width, while the lanes have fixed heights and only
 * the axis follows the height.
 */
#include "features/topics/presentation/widgets/explainers/history_scan_painter.h"

#include "shared/widgets/effects/blurred_shape.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

namespace lectorio {
namespace {

constexpr double kHistoryLabelLeft = 8;
constexpr double kHistoryLabelSize = 12.5;
constexpr double kHistoryLabelGap = 14;
constexpr double kHistoryDefinitionY = 50;
constexpr double kHistoryWordY = 100;
constexpr double kHistoryMarkerTop = 32;
constexpr double kHistorySweepShare = 0.88;
constexpr int kHistoryCouncilCentury = 3; // the fourth, counted from 0

} // namespace

QFont historyLaneLabelFont() { return kitFont(kHistoryLabelSize, 700); }

double historyLaneLabelRight()
{
    const QFontMetricsF metrics(historyLaneLabelFont());
    return kHistoryLabelLeft + std::max(metrics.horizontalAdvance(QStringLiteral("Definition")),
                                        metrics.horizontalAdvance(QStringLiteral("Word")));
}

// At t = 0.44 the sweep is at 0.44 / 0.88 = 0.5; from 0.88 on the clamp holds it at 1.
double historyScanProgress(double t) { return std::clamp(t / kHistorySweepShare, 0.0, 1.0); }

HistoryScanFrame historyScanFrame(double t, const QSizeF &size)
{
    HistoryScanFrame frame;
    // The first dot and its glow keep clear of the widest lane label.
    const HistoryDotLook widest = historyDotLook(1.0, true);
    // The largest glow has a radius of 4 + 7 = 11, so the first column lies 14 + 11 = 25 right of
    // the labels.
    frame.laneStart = historyLaneLabelRight() + kHistoryLabelGap + widest.glowRadius.value_or(widest.radius);
    frame.laneEnd = size.width() - kHistoryScanInset;
    // When the size is too narrow the span is 0, and all columns fall together on laneStart.
    const double span = std::max(0.0, frame.laneEnd - frame.laneStart);
    frame.axisY = size.height() - 26;
    // Five centuries make four equal steps: a span of 400 puts them 0, 100, 200, 300 and 400 after
    // laneStart. The council's 0.75 is the same 300 as the fourth century, so both must change
    // together.
    for (std::size_t i = 0; i < frame.centuryX.size(); ++i)
        frame.centuryX[i] = frame.laneStart + (double(i) / 4) * span;
    frame.councilX = frame.laneStart + 0.75 * span;
    frame.scanX = frame.laneStart + historyScanProgress(t) * span;
    return frame;
}

QList<HistoryScanDot> historyScanDots(const HistoryScanFrame &frame)
{
    QList<HistoryScanDot> dots;
    for (std::size_t i = 0; i < frame.centuryX.size(); ++i) {
        const double x = frame.centuryX[i];
        // Equality counts as reached: the first century is lit from t = 0, and the fifth lights up
        // once the progress is exactly 1.
        const bool reached = x <= frame.scanX;
        dots.append({.centre = {x, kHistoryDefinitionY}, .strength = kHistoryDefinitionStrengths[i], .reached = reached});
        dots.append({.centre = {x, kHistoryWordY}, .strength = kHistoryWordStrengths[i], .reached = reached, .word = true});
    }
    return dots;
}

HistoryDotLook historyDotLook(double strength, bool reached)
{
    // A strength of zero stays a faint ring even after the scan has passed, as this returns before
    // reached is looked at.
    if (strength <= 0)
        return {.outline = true, .ringWidth = 1.3, .radius = 3.5, .alpha = 0.22};
    // A strength of 0.45 gives a radius of 5.8 and an opacity of about 0.75 once reached, or about
    // 0.17 before. The glow reaches 3 beyond the core.
    HistoryDotLook look{.radius = 4 * strength + 4, .alpha = (reached ? 1.0 : 0.22) * (0.45 * strength + 0.55)};
    if (reached) {
        look.glowRadius = 4 * strength + 7;
        look.glowAlpha = 0.35 * strength;
    }
    return look;
}

void HistoryScanPainter::paint(QPainter &painter, const QSizeF &size) const
{
    const HistoryScanFrame frame = historyScanFrame(t, size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withAlpha(border, 0.5), 1));
    painter.drawLine(QPointF(frame.laneStart, kHistoryDefinitionY), QPointF(frame.laneEnd, kHistoryDefinitionY));
    painter.drawLine(QPointF(frame.laneStart, kHistoryWordY), QPointF(frame.laneEnd, kHistoryWordY));
    // A pen of width 0 is cosmetic in Qt: one device pixel wide at any scale.
    painter.setPen(QPen(border, 0));
    painter.drawLine(QPointF(historyLaneLabelRight() + kHistoryLabelGap / 2, frame.axisY),
                     QPointF(frame.laneEnd, frame.axisY));

    // Size and weight must match historyLaneLabelFont(), from which the lanes' start is measured;
    // larger text here could run into the first dots.
    _text(painter, QStringLiteral("Definition"), {kHistoryLabelLeft, 42}, text, 700, kHistoryLabelSize);
    _text(painter, QStringLiteral("Word"), {kHistoryLabelLeft, 92}, text, 700, kHistoryLabelSize);

    painter.setPen(QPen(withAlpha(word, 0.5), 1.5));
    painter.drawLine(QPointF(frame.councilX, kHistoryMarkerTop), QPointF(frame.councilX, frame.axisY));
    // The box of 88 starts 44 to the left, which centres the text on the marker. The century
    // labels do the same with 24 and 12.
    _text(painter, QStringLiteral("Nicaea · 325"), {frame.councilX - 44, 2}, word, 700, 11, Qt::AlignHCenter, 88);

    // Drawn after the tracks and the marker so that the dots cover them; the scan line follows
    // later and passes over the dots.
    for (const HistoryScanDot &dot : historyScanDots(frame))
        _dot(painter, dot.centre, dot.word ? word : definition, dot.reached, dot.strength);
    for (std::size_t i = 0; i < frame.centuryX.size(); ++i)
        _text(painter, QStringLiteral("%1c").arg(i + 1), {frame.centuryX[i] - 12, frame.axisY + 6}, muted, 600, 11,
              Qt::AlignHCenter, 24);

    paintBlurredLine(painter, QPointF(frame.scanX, kHistoryMarkerTop), QPointF(frame.scanX, frame.axisY), 2,
                     withAlpha(primary, 0.85), 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(primary);
    painter.drawEllipse(QPointF(frame.scanX, kHistoryMarkerTop), 3, 3);
    painter.restore();
}

void HistoryScanPainter::_dot(QPainter &painter, QPointF centre, const QColor &colour, bool reached, double strength)
{
    const HistoryDotLook look = historyDotLook(strength, reached);
    if (look.outline) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(withAlpha(colour, look.alpha), look.ringWidth));
        painter.drawEllipse(centre, look.radius, look.radius);
        return;
    }
    // The glow is painted before the core, which would otherwise be blurred over.
    if (look.glowRadius) {
        QPainterPath glow;
        glow.addEllipse(centre, *look.glowRadius, *look.glowRadius);
        paintBlurredPath(painter, glow, withAlpha(colour, look.glowAlpha), 4);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(colour, look.alpha));
    painter.drawEllipse(centre, look.radius, look.radius);
}

void HistoryScanPainter::_text(QPainter &painter, const QString &text, QPointF topLeft, const QColor &colour, int weight,
                               double size, Qt::Alignment align, std::optional<double> width)
{
    const QFont font = kitFont(size, weight);
    const QFontMetricsF metrics(font);
    // Unbounded: wide enough for any one line.
    const double boxWidth = width.value_or(1e5);
    painter.setFont(font);
    painter.setPen(colour);
    // The point is the top left of the text box and not the baseline, so callers place text by its
    // upper edge.
    painter.drawText(QRectF(topLeft, QSizeF(boxWidth, metrics.height())), int(align | Qt::AlignTop) | Qt::TextSingleLine,
                     text);
}

} // namespace lectorio
