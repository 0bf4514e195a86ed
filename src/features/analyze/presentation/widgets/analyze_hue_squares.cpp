#include "features/analyze/presentation/widgets/analyze_hue_squares.h"

#include <QPainter>

namespace lectorio {

QList<AnalyzeHue> huesOfShares(const QList<ThemeShare> &shares)
{
    QList<AnalyzeHue> hues;
    for (const ThemeShare &share : shares)
        hues.append(share.hue);
    return hues;
}

int analyzeHueSquaresWidth(qsizetype count, int gap, bool leadingGap)
{
    if (count == 0)
        return 0;
    const qsizetype gaps = leadingGap ? count : count - 1;
    return int(count * kAnalyzeHueSquare + gaps * gap);
}

void paintAnalyzeHueSquares(QPainter &painter, QPointF at, const QList<AnalyzeHue> &hues, int gap, bool leadingGap)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    double x = at.x() + (leadingGap ? gap : 0);
    for (AnalyzeHue hue : hues) {
        painter.setBrush(QColor::fromRgba(analyzeHueArgb(hue)));
        painter.drawRoundedRect(QRectF(x, at.y(), kAnalyzeHueSquare, kAnalyzeHueSquare), 3, 3);
        x += kAnalyzeHueSquare + gap;
    }
    painter.restore();
}

} // namespace lectorio
