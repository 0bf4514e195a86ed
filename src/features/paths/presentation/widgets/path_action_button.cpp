/*
 * Paints a tappable button whose optional fill decides its height, font weight and text colour.
 */
#include "features/paths/presentation/widgets/path_action_button.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QPainter>

namespace lectorio {

PathActionButton::PathActionButton(QString label, std::optional<QColor> fill, std::function<void()> onTap, QColor ink,
                                   QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _fill(fill), _ink(ink)
{
    setAccessibleName(_label);
    setCursor(Qt::PointingHandCursor);
    // Same heights as in sizeHint, which the Fixed vertical policy turns into the actual height;
    // change both together.
    setMinimumHeight(_fill ? 50 : 42);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize PathActionButton::sizeHint() const
{
    // A label 100.6 wide gives a hint of 140: cut to 100, plus 40 for the sides.
    const QFontMetricsF metrics(kitFont(15, 700));
    return {int(metrics.horizontalAdvance(_label)) + 40, _fill ? 50 : 42};
}

void PathActionButton::paintEvent(QPaintEvent *)
{
    SmoothPainter p(this);
    p.setOpacity(isPressed() ? 0.8 : 1);
    if (_fill) {
        p.setPen(Qt::NoPen);
        p.setBrush(*_fill);
        p.drawRoundedRect(QRectF(rect()), 14, 14);
    }
    p.setPen(_fill ? _ink : AppColors::primary());
    p.setFont(kitFont(15, _fill ? 700 : 600));
    p.drawText(rect(), Qt::AlignCenter, _label);
}

// The flag is ignored because paintEvent asks isPressed() itself; this only requests the repaint
// that shows or clears the dimming.
void PathActionButton::pressChanged(bool) { update(); }

} // namespace lectorio
