/*
 * Measures and paints wrapped text from the same line breaking and the same line step, so a card
 * that reserves the measured height for a width gets that very height used when it paints at that
 * width.
 */
#include "features/analyze/presentation/widgets/analyze_painted_text.h"

#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace lectorio {

double analyzeLineStep(const KitTextStyle &style)
{
    const QFontMetricsF metrics(style.font);
    if (style.lineHeight <= 0)
        return metrics.height();
    // The style can stretch a line but never squeeze it below the font's own height: metrics of 12
    // with a 10 pixel font step by 15 at factor 1.5, and still by 12 at factor 1.1.
    return std::max(metrics.height(), fontPixelSize(style.font) * style.lineHeight);
}

double analyzeTextHeight(const QString &text, const KitTextStyle &style, double width)
{
    return analyzeLineStep(style) * double(KitText::linesFor(text, style, width).size());
}

double paintAnalyzeText(QPainter &painter, const QString &text, const KitTextStyle &style, const QRectF &at)
{
    const QStringList lines = KitText::linesFor(text, style, at.width());
    const double step = analyzeLineStep(style);
    painter.setFont(style.font);
    painter.setPen(style.colour ? style.colour() : AppColors::text());
    double y = at.top();
    for (const QString &line : lines) {
        painter.drawText(QRectF(at.left(), y, at.width(), step), int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine,
                         line);
        y += step;
    }
    return y - at.top();
}

} // namespace lectorio
