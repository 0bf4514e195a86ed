#include "features/analyze/presentation/widgets/analyze_hue_squares.h"

#include <QPainter>

namespace lectorio {
namespace {

constexpr double kHueSquareRadius = 3;

} // namespace

QList<AnalyzeHue> huesOfShares(const QList<ThemeShare> &shares)
{
    QList<AnalyzeHue> hues;
    for (const ThemeShare &share : shares)
        hues.append(share.hue);
    return hues;
}

AnalyzeHueSquares::AnalyzeHueSquares(QList<AnalyzeHue> hues, int gap, bool leadingGap, int side, QWidget *parent)
    : QWidget(parent), _hues(std::move(hues)), _gap(gap), _leadingGap(leadingGap), _side(side)
{
    const int count = int(_hues.size());
    const int gaps = count == 0 ? 0 : (leadingGap ? count : count - 1);
    setFixedSize(count * _side + gaps * gap, count == 0 ? 0 : _side);
}

void AnalyzeHueSquares::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    int x = _leadingGap ? _gap : 0;
    for (AnalyzeHue hue : std::as_const(_hues)) {
        painter.setBrush(QColor::fromRgba(analyzeHueArgb(hue)));
        painter.drawRoundedRect(QRectF(x, 0, _side, _side), kHueSquareRadius, kHueSquareRadius);
        x += _side + _gap;
    }
}

} // namespace lectorio
