/*
 * Lays out a date and an optional tag on one shared baseline. The tag's width and gap come off the
 * row first, the date is elided into the rest, and the tag follows the date as drawn.
 */
#include "features/chronology/presentation/widgets/chronology_date_row.h"

#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace lectorio {

namespace {

constexpr double kTagGap = 8;

} // namespace

QRectF paintChronologyDateRow(QPainter &painter, const QRectF &row, const QFont &dateFont, const QFont &tagFont,
                              const QString &date, const QString &tag)
{
    const QFontMetricsF dateMetrics(dateFont);
    const QFontMetricsF tagMetrics(tagFont);
    // The gap counts only when there is a tag. In a 200 px row, a 40 px tag reserves 48 px and
    // leaves the date 152.
    const double tagWidth = tag.isEmpty() ? 0 : tagMetrics.horizontalAdvance(tag) + kTagGap;
    const QString shown = dateMetrics.elidedText(date, Qt::ElideRight, std::max(0.0, row.width() - tagWidth));
    const double baseline = row.top() + dateMetrics.ascent();
    painter.setFont(dateFont);
    painter.setPen(AppColors::primary());
    painter.drawText(QPointF(row.left(), baseline), shown);
    if (tag.isEmpty())
        return {};
    const QPointF at(row.left() + dateMetrics.horizontalAdvance(shown) + kTagGap, baseline);
    painter.setFont(tagFont);
    painter.setPen(AppColors::textMuted());
    painter.drawText(at, tag);
    return {at.x(), baseline - tagMetrics.ascent(), tagMetrics.horizontalAdvance(tag), tagMetrics.height()};
}

} // namespace lectorio
