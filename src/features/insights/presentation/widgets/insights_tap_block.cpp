#include "features/insights/presentation/widgets/insights_tap_block.h"

#include "shared/widgets/effects/smooth_painter.h"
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
    if (!isTappable() || (!isPressed() && !underMouse()))
        return;
    SmoothPainter painter(this);
    QColor tint = AppColors::primary();
    tint.setAlphaF(isPressed() ? kTapBlockPressTint : kTapBlockHoverTint);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(QRectF(rect()), _radius, _radius);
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
