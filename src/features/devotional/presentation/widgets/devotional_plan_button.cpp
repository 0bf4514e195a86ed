/*
 * Draws a button in one of two looks chosen at construction, a filled rounded box or bare text;
 * the flag sets both the height and the painting.
 */
#include "features/devotional/presentation/widgets/devotional_plan_button.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QPainter>
#include <QPainterPath>

namespace lectorio {

DevotionalPlanButton::DevotionalPlanButton(QString label, bool primary, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _primary(primary)
{
    // The label is part of the object name, so a changed label also changes what a lookup by name
    // finds.
    setObjectName(QStringLiteral("DevotionalPlanButton:") + _label);
    setFixedHeight(primary ? 46 : 36);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DevotionalPlanButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    if (_primary) {
        QPainterPath shape;
        shape.addRoundedRect(rect().toRectF(), 12, 12);
        painter.fillPath(shape, isPressed() ? AppColors::primaryDark() : AppColors::primary());
    }
    // Only the filled look reacts to a press, through its darker fill; the text look paints the
    // same either way.
    painter.setPen(_primary ? QColor(Qt::white) : AppColors::primary());
    painter.setFont(kitFont(15, 600));
    painter.drawText(rect(), Qt::AlignCenter, _label);
}

} // namespace lectorio
