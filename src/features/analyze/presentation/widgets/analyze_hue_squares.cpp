/*
 * Draws a row of rounded squares, one per hue, on a caller's painter or as a widget. The width
 * function and the paint function follow the same gap rule and must change together. That lets a
 * caller reserve the room first and paint into it afterwards, as the widget does with its fixed
 * size.
 */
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

int analyzeHueSquaresWidth(qsizetype count, int gap, bool leadingGap, int side)
{
    if (count == 0)
        return 0;
    // Three squares of 9 with a gap of 4 take 35, or 39 with the leading gap. The return for zero
    // above keeps the gap count from becoming -1.
    const qsizetype gaps = leadingGap ? count : count - 1;
    return int(count * side + gaps * gap);
}

void paintAnalyzeHueSquares(QPainter &painter, QPointF at, const QList<AnalyzeHue> &hues, int gap, bool leadingGap,
                            int side)
{
    // The caller's pen, brush and render hints come back unchanged at the restore.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    double x = at.x() + (leadingGap ? gap : 0);
    for (AnalyzeHue hue : hues) {
        painter.setBrush(QColor::fromRgba(analyzeHueArgb(hue)));
        painter.drawRoundedRect(QRectF(x, at.y(), side, side), 3, 3);
        x += side + gap;
    }
    painter.restore();
}

AnalyzeHueSquares::AnalyzeHueSquares(QList<AnalyzeHue> hues, int gap, bool leadingGap, int side, QWidget *parent)
    : QWidget(parent), _hues(std::move(hues)), _gap(gap), _leadingGap(leadingGap), _side(side)
{
    setFixedSize(analyzeHueSquaresWidth(_hues.size(), gap, leadingGap, side), _hues.isEmpty() ? 0 : side);
}

void AnalyzeHueSquares::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintAnalyzeHueSquares(painter, QPointF(0, 0), _hues, _gap, _leadingGap, _side);
}

} // namespace lectorio
