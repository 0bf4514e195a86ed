/*
 * Shows a text fixed at construction, with its size hint taken from the same equal-width measure
 * that the painting follows.
 */
#include "shared/widgets/text/figures_text.h"

#include "shared/widgets/text/equal_width_figures.h"
#include "theme/app_colors.h"

#include <QPainter>

#include <cmath>

namespace lectorio {

FiguresText::FiguresText(QString text, QFont font, ColourRole colour, QWidget *parent)
    : QWidget(parent), _text(std::move(text)), _font(std::move(font)), _colour(std::move(colour))
{
    setAccessibleName(_text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

QSize FiguresText::sizeHint() const
{
    // Rounded up, since a widget's size is whole pixels: an advance of 41.2 asks for 42, where 41
    // would cut the last figure.
    return {int(std::ceil(equalWidthFiguresAdvance(_text, _font))),
            int(std::ceil(KitText::lineStep({.font = _font})))};
}

void FiguresText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawEqualWidthFigures(painter, QRectF(rect()), _text, _font, _colour ? _colour() : AppColors::text());
}

} // namespace lectorio
