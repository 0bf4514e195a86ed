/*
 * Sizes a heading by measurement: fit works on plain numbers and a width callback, fitAt feeds it
 * real font metrics, and styleFor turns the result into a style. heightForWidth and resizeEvent go
 * through the same steps, so the height asked of the layout matches the style the child label is
 * given.
 */
#include "shared/widgets/text/shrink_to_fit_text.h"

#include "shared/widgets/layout/height_for_width.h"

#include <QFontMetricsF>

#include <cmath>

namespace lectorio {

// The label is built from the members, as the parameters have been moved from by then; _label must
// stay declared after _text and _style.
ShrinkToFitText::ShrinkToFitText(QString text, KitTextStyle style, double minFontSize, QWidget *parent)
    : QWidget(parent), _text(std::move(text)), _style(std::move(style)), _minFontSize(minFontSize),
      _label(new KitText(_text, _style, this))
{
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
}

ShrinkFit ShrinkToFitText::fit(double baseSize, double minFontSize, double width,
                               const std::function<double(double)> &widthAt)
{
    ShrinkFit result{baseSize, true, {}};
    if (baseSize <= 0 || baseSize <= minFontSize || width < 0)
        return result;
    const auto measure = [&](double size) {
        result.measured.append(size);
        return widthAt(size);
    };
    const double full = measure(baseSize);
    if (full <= width) {
        result.wrap = false;
        return result;
    }
    // A first guess by proportion, rounded down: base 40 measuring 500 in a width of 300 starts at
    // 24. Text does not scale exactly, so the loop steps down by 0.5 until a measured size fits.
    double c = std::floor(baseSize * width / full);
    while (c > minFontSize && measure(c) > width)
        c -= 0.5;
    if (c > minFontSize)
        return {c, false, result.measured};
    // The floor itself is not measured, so it does not appear in measured.
    return {minFontSize, true, result.measured};
}

ShrinkFit ShrinkToFitText::fitAt(double width) const
{
    return fit(fontPixelSize(_style.font), _minFontSize, width, [this](double size) {
        QFont font = _style.font;
        // Sizes come in pixels but the font is set in points, so the points are scaled by the
        // ratio: 12 pt at 16 px, asked for 8 px, becomes 6 pt.
        font.setPointSizeF(font.pointSizeF() * size / fontPixelSize(_style.font));
        return QFontMetricsF(font).horizontalAdvance(_text);
    });
}

double ShrinkToFitText::widthAtFloor() const
{
    QFont font = _style.font;
    font.setPointSizeF(font.pointSizeF() * _minFontSize / fontPixelSize(_style.font));
    return QFontMetricsF(font).horizontalAdvance(_text);
}

KitTextStyle ShrinkToFitText::styleFor(const ShrinkFit &fit) const
{
    KitTextStyle style = _style;
    style.font.setPointSizeF(_style.font.pointSizeF() * fit.fontSize / fontPixelSize(_style.font));
    style.wrap = fit.wrap;
    return style;
}

// The whole text on one line at the base size: a hint from the label, which
// wraps at the floor, would narrow the heading on every pass of the layout.
QSize ShrinkToFitText::sizeHint() const
{
    return {int(std::ceil(QFontMetricsF(_style.font).horizontalAdvance(_text))), _label->sizeHint().height()};
}

int ShrinkToFitText::heightForWidth(int width) const { return KitText::heightFor(_text, styleFor(fitAt(width)), width); }

void ShrinkToFitText::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _label->setStyle(styleFor(fitAt(width())));
    _label->setGeometry(rect());
}

} // namespace lectorio
