/*
 * Makes a square tap target around a child icon that draws itself, so that the widget's own
 * painting is just the pressed ink, which lies beneath the icon.
 */
#include "shared/widgets/buttons/round_icon_button.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace lectorio {

RoundIconButton::RoundIconButton(const QString &icon, double iconSize, int side, const QString &label, bool tooltip,
                                 std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent)
{
    setFixedSize(side, side);
    setSemantics(this, label, true);
    if (tooltip)
        setToolTip(label);
    auto *layout = flushRow(this);
    // The icon is created without a parent; adding it to the button's layout gives it one, and
    // with that an owner. Its colour is passed as a function, not as a value read here.
    layout->addWidget(new KitIcon(icon, iconSize, &AppColors::text), 0, Qt::AlignCenter);
}

void RoundIconButton::paintEvent(QPaintEvent *)
{
    if (!isPressed())
        return;
    SmoothPainter painter(this);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    painter.fillPath(circle, withAlpha(AppColors::text(), 0.08));
}

} // namespace lectorio
