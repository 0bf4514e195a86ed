/*
 * Turns labels and 0 to 1 values into a radar drawing, with all geometry derived from the area at
 * each call. paintRadarChart measures the labels first, because the radius depends on the room
 * they leave, then draws the grid, the series and the labels in that order, so later layers lie on
 * top. Rings, spokes and series share radarPoint, which keeps a value of 1 exactly on the outer
 * ring.
 */
#include "features/analytics/presentation/widgets/radar_chart_painter.h"

#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lectorio {

namespace {

constexpr double kOuterLimit = 0.42;
constexpr double kMinimumRadius = 28;
constexpr double kLabelGap = 12;
constexpr double kLabelWidthShare = 0.26;

KitTextStyle radarLabelStyle(Qt::Alignment alignment)
{
    return KitTextStyle{.font = kitFont(11, 600), .colour = &AppColors::textMuted, .maxLines = 2,
                        .alignment = alignment | Qt::AlignTop};
}

// Qt's y axis points down, so subtracting a quarter turn puts axis 0 at the top and growing angles
// run clockwise. Of 4 axes, axis 1 gets π/2 − π/2 = 0, which is straight right.
double axisAngle(int axis, int axisCount) { return axis * 2 * std::numbers::pi / axisCount - std::numbers::pi / 2; }

// One corner per axis: a constant valueAt gives a grid ring, a lookup into the values gives a
// series outline.
QPolygonF ringThrough(QPointF centre, double radius, int axisCount, const std::function<double(int)> &valueAt)
{
    QPolygonF polygon;
    for (int i = 0; i < axisCount; ++i)
        polygon << radarPoint(centre, radius, i, axisCount, valueAt(i));
    return polygon;
}

// Places the label outside its axis tip so that it grows away from the chart. With 4 axes, axis 0
// has cos 0 and sin −1, so its text is centred and ends above the anchor; axis 1 has cos 1 and sin
// 0, so its text starts at the anchor and is centred vertically.
void paintAxisLabel(QPainter &painter, const QString &label, QPointF centre, double radius, double angle, double areaWidth)
{
    const double cos = std::cos(angle);
    const double sin = std::sin(angle);
    const Qt::Alignment alignment = cos > 0.2 ? Qt::AlignLeft : cos < -0.2 ? Qt::AlignRight : Qt::AlignHCenter;
    const KitTextStyle style = radarLabelStyle(alignment);
    const QStringList lines = KitText::linesFor(label, style, kLabelWidthShare * areaWidth);
    const QFontMetricsF metrics(style.font);
    // The box is as wide as the longest line, not the full wrapping width, so right-aligned text
    // ends exactly at the anchor.
    double width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const double height = metrics.height() * lines.size();
    const QPointF anchor = centre + QPointF(cos, sin) * (radius + kLabelGap);
    // Uses the same 0.2 thresholds as the alignment above; the two must change together.
    const double left = cos > 0.2 ? anchor.x() : cos < -0.2 ? anchor.x() - width : anchor.x() - width / 2;
    const double top = sin > 0.3 ? anchor.y() : sin < -0.3 ? anchor.y() - height : anchor.y() - height / 2;
    painter.setFont(style.font);
    painter.setPen(style.colour());
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QRectF(left, top + i * metrics.height(), width, metrics.height()), int(alignment) | Qt::AlignTop,
                         lines[i]);
}

} // namespace

// For a 300 × 252 area and a 60 × 28 label, outer is 105.84 and room is min(78, 86), so the radius
// is 78. The last min lets the outer limit win over the minimum: a 60 × 60 area gives 25.2, not
// 28.
double radarRadius(QSizeF area, QSizeF largestLabel)
{
    const double outer = kOuterLimit * std::min(area.width(), area.height());
    const double room = std::min(area.width() / 2 - kLabelGap - largestLabel.width(),
                                 area.height() / 2 - kLabelGap - largestLabel.height());
    return std::min(std::max(std::min(room, outer), kMinimumRadius), outer);
}

QPointF radarPoint(QPointF centre, double radius, int axis, int axisCount, double value)
{
    const double angle = axisAngle(axis, axisCount);
    return centre + QPointF(std::cos(angle), std::sin(angle)) * (std::clamp(value, 0.0, 1.0) * radius);
}

// Must use the font and wrapping width of paintAxisLabel, or the room reserved would differ from
// the text drawn.
QSizeF radarLabelSize(const QString &label, double areaWidth)
{
    const KitTextStyle style = radarLabelStyle(Qt::AlignHCenter);
    const QStringList lines = KitText::linesFor(label, style, kLabelWidthShare * areaWidth);
    const QFontMetricsF metrics(style.font);
    double width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return QSizeF(width, metrics.height() * lines.size());
}

void paintRadarChart(QPainter &painter, QSizeF area, const QStringList &labels, const QList<RadarSeries> &series,
                     int levels)
{
    const int n = int(labels.size());
    if (n == 0 || series.isEmpty())
        return;
    const QPointF centre(area.width() / 2, area.height() / 2);
    // A default QSizeF is −1 × −1, so the first label replaces it. The final width and height may
    // come from different labels.
    QSizeF largest;
    for (const QString &label : labels)
        largest = largest.expandedTo(radarLabelSize(label, area.width()));
    const double radius = radarRadius(area, largest);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(Qt::NoBrush);
    for (int k = 1; k <= levels; ++k) {
        // The cast avoids integer division; 4 levels give 0.25, 0.5, 0.75 and 1.
        const double share = double(k) / levels;
        painter.drawPolygon(ringThrough(centre, radius, n, [share](int) { return share; }));
    }
    for (int i = 0; i < n; ++i)
        painter.drawLine(centre, radarPoint(centre, radius, i, n, 1));
    for (const RadarSeries &one : series) {
        // The polygon reads one value per axis by index, so a series of another length is left out
        // while the others are still drawn.
        if (one.values.size() != n)
            continue;
        const QPolygonF polygon = ringThrough(centre, radius, n, [&one](int i) { return one.values[i]; });
        const QColor color = one.paintColor();
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(color, 0.2));
        painter.drawPolygon(polygon);
        painter.setPen(QPen(color, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(polygon);
    }
    for (int i = 0; i < n; ++i)
        paintAxisLabel(painter, labels[i], centre, radius, axisAngle(i, n), area.width());
    painter.restore();
}

} // namespace lectorio
