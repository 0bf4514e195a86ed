/*
 * Draws the century bar chart in two steps: topicChartGeometry turns the buckets and a size into
 * bars, value texts, axis labels and an optional guide position, and paintTopicChart puts these on
 * a painter. The layout step needs no painter, and the drawing step does no scaling of its own.
 * Both must be given the same size, because the axis line is drawn from the size and the bars from
 * the geometry. Geometry without axis labels means there is nothing to draw.
 */
#include "features/topics/presentation/widgets/detail/topic_chart_painter.h"

#include "shared/widgets/text/kit_text.h"

#include <QFontMetricsF>

#include <algorithm>

namespace lectorio {
namespace {

constexpr double kChartSide = 4;
// Room kept above the plot for the value over a full-height bar; the axis room below it holds the
// century labels under the baseline.
constexpr double kChartTopRoom = 18;
constexpr double kChartAxisRoom = 16;
constexpr double kChartBarRadius = 3;
constexpr int kGuideCentury = 4;

// Thins out the labels as the range grows: up to 8 centuries label each one, 9 to 16 every second,
// more than 16 every fourth.
int axisStepFor(int span)
{
    if (span > 16)
        return 4;
    return span > 8 ? 2 : 1;
}

void drawCentredText(QPainter &painter, const QString &text, const QFont &font, const QColor &colour, double centreX,
                     double top)
{
    painter.setFont(font);
    painter.setPen(colour);
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    // The box is 1 px wider than the text on both sides, which leaves slack for rounding. The
    // given top is the upper edge of the text box, not the baseline.
    painter.drawText(QRectF(centreX - width / 2 - 1, top, width + 2, metrics.height()), Qt::AlignCenter, text);
}

} // namespace

// Expects the buckets in ascending order of century, as the range is taken from the first and last
// entries. Centuries missing in between keep an empty slot. An empty list, or one without any
// letters, returns the default geometry.
TopicChartGeometry topicChartGeometry(const QList<CenturyBucket> &buckets, const QSizeF &size, bool split)
{
    TopicChartGeometry geometry;
    if (buckets.isEmpty())
        return geometry;
    const int first = buckets.first().century;
    const int last = buckets.last().century;
    const int span = std::clamp(last - first + 1, 1, 100);
    int max = 0;
    for (const CenturyBucket &bucket : buckets)
        max = std::max(max, int(bucket.letters.size()));
    if (max == 0)
        return geometry;
    // For centuries 1 to 10 on a canvas of 280 by 100, span is 10, a slot is 27.2 wide and a bar
    // 19.04. The plot is 66 high and its baseline lies at 84.
    const double slot = (size.width() - 2 * kChartSide) / span;
    const double barWidth = std::clamp(0.7 * slot, 2.0, 28.0);
    const double plotHeight = size.height() - kChartTopRoom - kChartAxisRoom;
    geometry.baseY = size.height() - kChartAxisRoom;
    for (const CenturyBucket &bucket : buckets) {
        if (bucket.letters.isEmpty())
            continue;
        const double centre = (bucket.century - first) * slot + kChartSide + slot / 2;
        const double left = centre - barWidth / 2;
        int value = 0;
        double top = geometry.baseY;
        // Adds one piece on top of those before it: y grows downwards, so top moves up by the
        // piece's height. With a maximum of 6, a count of 3 takes 33 of 66 px. A count of 0 adds
        // no bar.
        const auto stack = [&](int count, const QColor &colour) {
            const double height = double(count) / max * plotHeight;
            if (height <= 0)
                return;
            top -= height;
            geometry.bars.append({QRectF(left, top, barWidth, height), colour});
        };
        if (split) {
            stack(bucket.wordCount, kTopicWordColor);
            stack(bucket.definitionCount, kTopicDefinitionColor);
            value = bucket.wordCount + bucket.definitionCount;
        } else {
            stack(int(bucket.letters.size()), QColor::fromRgba(bucket.color));
            value = int(bucket.letters.size());
        }
        if (value > 0)
            geometry.values.append({QString::number(value), centre, top - 12});
    }
    const int step = axisStepFor(span);
    for (int century = first; century <= last; ++century)
        if ((century - first) % step == 0 || century == last)
            geometry.axisLabels.append({QString::number(century) + QLatin1Char('c'),
                                        (century - first) * slot + kChartSide + slot / 2});
    // The guide stands on the left edge of its century's slot, not at its centre: with first 1 and
    // a slot of 27.2 that is 85.6. Outside the range it stays unset.
    if (first <= kGuideCentury && last >= kGuideCentury)
        geometry.guideX = slot * (kGuideCentury - first) + kChartSide;
    return geometry;
}

void paintTopicChart(QPainter &painter, const TopicChartGeometry &geometry, const QSizeF &size,
                     const TopicChartColours &colours)
{
    if (geometry.axisLabels.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colours.axis, 1));
    painter.drawLine(QPointF(kChartSide, geometry.baseY), QPointF(size.width() - kChartSide, geometry.baseY));
    // Drops the axis pen, which would otherwise outline the bars.
    painter.setPen(Qt::NoPen);
    for (const TopicChartBar &bar : geometry.bars) {
        painter.setBrush(bar.color);
        painter.drawRoundedRect(bar.rect, kChartBarRadius, kChartBarRadius);
    }
    for (const TopicChartValue &value : geometry.values)
        drawCentredText(painter, value.text, kitFont(10, 700), colours.value, value.centreX, value.top);
    for (const TopicChartAxisLabel &label : geometry.axisLabels)
        drawCentredText(painter, label.text, kitFont(9, 600), colours.axisLabel, label.centreX, geometry.baseY + 3);
    // Drawn last, so the faint line lies over the bars.
    if (geometry.guideX) {
        QColor guide = colours.value;
        guide.setAlphaF(0.25f);
        painter.setPen(QPen(guide, 1));
        painter.drawLine(QPointF(*geometry.guideX, kChartTopRoom), QPointF(*geometry.guideX, geometry.baseY));
    }
    painter.restore();
}

} // namespace lectorio
