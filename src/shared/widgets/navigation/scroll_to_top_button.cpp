/*
 * Paints a round arrow button whose opacity and scale both follow one animation from 0 to 1, run
 * forward to show it and backward to hide it. setShown() turns the animation's direction and
 * switches mouse input at once, without waiting for the fade. Each new value asks for a repaint,
 * and paintEvent() works out the look from the current value alone.
 */
#include "shared/widgets/navigation/scroll_to_top_button.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "theme/app_colors.h"
#include "theme/motion.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

namespace lectorio {

ScrollToTopButton::ScrollToTopButton(QWidget *parent) : QAbstractButton(parent), _appear(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("ScrollToTopButton"));
    setFixedSize(kSide + 16, kSide + 16); // room for the shadow
    setCursor(Qt::PointingHandCursor);
    // The button starts hidden, so clicks have to pass through it until setShown(true).
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    _appear->setStartValue(0.0);
    _appear->setEndValue(1.0);
    _appear->setDuration(220);
    connect(_appear, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void ScrollToTopButton::setShown(bool shown)
{
    if (shown == _shown)
        return;
    _shown = shown;
    setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    // A running animation turns round from its present value, so a quick change does not jump;
    // only a stopped one needs start().
    _appear->setDirection(shown ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    if (_appear->state() != QAbstractAnimation::Running)
        _appear->start();
}

void ScrollToTopButton::paintEvent(QPaintEvent *)
{
    const double t = _appear->currentValue().toDouble();
    // Opacity finishes before the scale: t = 0.5 is 110 ms and gives 0.55, and from 200 ms on it
    // stays at 1.
    const double ms = t * 220;
    const double opacity = std::min(1.0, ms / 200.0);
    const double scale = easeOutBackCurve().valueForProgress(t);
    if (opacity <= 0 || scale <= 0)
        return;
    SmoothPainter painter(this);
    painter.setOpacity(opacity);
    // Raised by 3 to leave room for the shadow: in the 64 px widget the circle spans y 5 to 53 and
    // the widest ring ends at 62.
    const QPointF centre(width() / 2.0, height() / 2.0 - 3);
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-centre);
    const QRectF circle(centre.x() - kSide / 2.0, centre.y() - kSide / 2.0, kSide, kSide);
    for (int i = 6; i >= 1; --i) {
        painter.setPen(Qt::NoPen);
        // Integer division gives alpha 1 for the widest ring and 10 for the narrowest; the rings
        // overlap, so the shadow darkens towards the circle.
        painter.setBrush(QColor(0, 0, 0, 0x33 * (7 - i) / 28));
        painter.drawEllipse(circle.adjusted(-i, -i + 3, i, i + 3));
    }
    painter.setBrush(AppColors::text());
    painter.drawEllipse(circle);
    paintIcon(painter, circle, QStringLiteral("arrow_upward"), std::nullopt, AppColors::background(), 22);
}

} // namespace lectorio
