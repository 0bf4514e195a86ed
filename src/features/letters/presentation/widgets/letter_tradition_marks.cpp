/*
 * Draws the marks that tie a letter card to its tradition, a pill sized to its text and a narrow
 * bar, and supplies the ground such cards are painted on.
 */
#include "features/letters/presentation/widgets/letter_tradition_marks.h"

#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {

LetterTraditionChip::LetterTraditionChip(QString name, QColor colour, QWidget *parent)
    : QWidget(parent), _name(std::move(name)), _colour(std::move(colour))
{
    setObjectName(QStringLiteral("LetterTraditionChip"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize LetterTraditionChip::sizeHint() const
{
    const QFontMetricsF metrics(kitFont(11, 700));
    // Adds 8 of padding left and right, 3 above and below, and the 1.2 border on both sides. A
    // name measuring 50.2 gives 68.6, rounded up to 69. The font must match the one in paintEvent.
    return QSize(int(std::ceil(metrics.horizontalAdvance(_name) + 16 + 2.4)), int(std::ceil(metrics.height() + 6 + 2.4)));
}

void LetterTraditionChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Inset by half the 1.2 pen, so the outline is not clipped at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6);
    painter.setPen(QPen(_colour, 1.2));
    painter.setBrush(withAlpha(_colour, 0.15));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(_colour);
    painter.setFont(kitFont(11, 700));
    painter.drawText(box, Qt::AlignCenter, _name);
}

LetterTraditionBar::LetterTraditionBar(QColor colour, QWidget *parent) : QWidget(parent), _colour(std::move(colour))
{
    setFixedWidth(4);
}

void LetterTraditionBar::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), _colour); }

BoxDecoration letterCardDecoration(double radius, bool light)
{
    BoxDecoration decoration = stainedGlassCardDecoration(radius);
    // A gradient is left as it is; the plain colour is set just when there is none.
    if (!decoration.gradient)
        decoration.color = light ? AppColors::surfaceLight() : AppColors::background();
    return decoration;
}

} // namespace lectorio
