/*
 * Draws a pill-shaped button whose on/off state is the tappable flag inherited from TapSurface, so
 * look and behaviour change together through setOn().
 */
#include "features/devotional/presentation/widgets/devotional_pill_button.h"

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QPainter>

namespace lectorio {

DevotionalPillButton::DevotionalPillButton(QString label, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label))
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(_label);
}

void DevotionalPillButton::setOn(bool on)
{
    // isTappable() is the only record of the state, so it must be compared before setTappable()
    // changes it; a repeated value causes no repaint.
    if (on == isTappable())
        return;
    setTappable(on);
    setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void DevotionalPillButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Half the height as radius gives fully round ends: 25 for the fixed height of 50.
    const QPainterPath shape = roundedPath(rect().toRectF(), CornerRadii::all(height() / 2.0));
    const bool on = isTappable();
    painter.fillPath(shape, on ? AppColors::primary() : AppColors::surface());
    // The pressed shade is a translucent layer over the fill, so it has to come before the text.
    if (on && isPressed())
        painter.fillPath(shape, withAlpha(Qt::black, 0.12));
    painter.setFont(kitFont(16, 700));
    painter.setPen(on ? AppColors::background() : AppColors::textMuted());
    painter.drawText(rect(), Qt::AlignCenter, _label);
}

} // namespace lectorio
