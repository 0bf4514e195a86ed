/*
 * Formats a share as a percentage and paints it as a rounded bar. The bar clamps its value once,
 * on construction, so painting can multiply the width by it directly; the text function doesn't
 * clamp, so 1.2 reads "120%".
 */
#include "features/devotional/presentation/widgets/devotional_ratio_bar.h"

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lectorio {

QString devotionalPercentText(double share)
{
    return QString::number(std::lround(share * 100)) + QLatin1Char('%');
}

DevotionalRatioBar::DevotionalRatioBar(double value, int height, double radius, ColourRole fill, ColourRole track,
                                       QWidget *parent)
    : QWidget(parent), _value(std::clamp(value, 0.0, 1.0)), _radius(radius), _fill(std::move(fill)),
      _track(std::move(track))
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DevotionalRatioBar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QPainterPath track = roundedPath(rect().toRectF(), CornerRadii::all(_radius));
    painter.fillPath(track, _track());
    if (_value <= 0)
        return;
    // A small share gives a fill too narrow for its own rounding: at 200 pixels, 0.01 is 2 wide.
    // The clip keeps it from showing outside the track's rounded corners.
    painter.setClipPath(track);
    painter.fillPath(roundedPath(QRectF(0, 0, width() * _value, height()), CornerRadii::all(_radius)), _fill());
}

} // namespace lectorio
