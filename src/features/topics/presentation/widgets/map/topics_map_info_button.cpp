/*
 * Paints a square icon button whose fill shows an open or closed state. The tap callback goes to
 * the base class and the state does not flip here, so the owner has to call setOpen() after a tap.
 */
#include "features/topics/presentation/widgets/map/topics_map_info_button.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QPainter>
#include <QPen>

namespace lectorio {

TopicsMapInfoButton::TopicsMapInfoButton(bool open, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _open(open)
{
    setObjectName(QStringLiteral("TopicsMapInfoButton"));
    setFixedSize(kSide, kSide);
    setSemantics(this, kLabel, true);
    setSemanticsExpanded(this, _open);
}

// An unchanged state returns early; otherwise the accessible expanded state and the painted fill
// change together.
void TopicsMapInfoButton::setOpen(bool open)
{
    if (open == _open)
        return;
    _open = open;
    setSemanticsExpanded(this, _open);
    update();
}

QColor TopicsMapInfoButton::fillColour() const
{
    return withAlpha(_open ? AppColors::surfaceLight() : AppColors::surface(), 0.9);
}

void TopicsMapInfoButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(fillColour());
    // Half a pixel of inset keeps the 1 px border inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    paintIcon(painter, QRectF(rect()), QStringLiteral("info_outline"), std::nullopt, AppColors::text(), 18);
}

} // namespace lectorio
