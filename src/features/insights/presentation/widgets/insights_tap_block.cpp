/*
 * Tints a tappable block under the pointer and more strongly while pressed. The event handlers
 * only ask for a repaint; paintEvent() reads the current state itself, so no hover or press flag
 * is kept here.
 */
#include "features/insights/presentation/widgets/insights_tap_block.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/pills/pill_paint.h"
#include "theme/app_colors.h"

#include <QPainter>

namespace lectorio {

namespace {
constexpr double kTapBlockHoverTint = 0.05;
constexpr double kTapBlockPressTint = 0.10;
} // namespace

InsightsTapBlock::InsightsTapBlock(std::function<void()> onTap, double radius, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _radius(radius)
{
    setAttribute(Qt::WA_Hover);
}

void InsightsTapBlock::paintEvent(QPaintEvent *)
{
    // A block without a tap action stays untinted even under the pointer. The press is tested
    // apart from the hover and wins when both hold.
    if (!isTappable() || (!isPressed() && !underMouse()))
        return;
    SmoothPainter painter(this);
    paintTintedBox(painter, QRectF(rect()), _radius, AppColors::primary(),
                   isPressed() ? kTapBlockPressTint : kTapBlockHoverTint);
}

void InsightsTapBlock::enterEvent(QEnterEvent *event)
{
    update();
    TapSurface::enterEvent(event);
}

void InsightsTapBlock::leaveEvent(QEvent *event)
{
    update();
    TapSurface::leaveEvent(event);
}

void InsightsTapBlock::pressChanged(bool)
{
    update();
}

} // namespace lectorio
