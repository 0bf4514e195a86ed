/*
 * Turns pointer positions into values along a track and paints the result. A left press starts a
 * hold, and each move during it goes through _scrubTo(), which stores the value and then reports
 * it. setRange() and setValue() change the value without calling back, so playback can move the
 * thumb without triggering a seek.
 */
#include "shared/widgets/controls/scrub_slider.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lectorio {

ScrubSlider::ScrubSlider(std::function<void(qint64)> onScrub, QWidget *parent)
    : QWidget(parent), _onScrub(std::move(onScrub))
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void ScrubSlider::setRange(qint64 maximum)
{
    // At least 1, because paintEvent() divides by the maximum.
    _maximum = std::max<qint64>(1, maximum);
    _value = std::clamp<qint64>(_value, 0, _maximum);
    update();
}

void ScrubSlider::setValue(qint64 value)
{
    _value = std::clamp<qint64>(value, 0, _maximum);
    update();
}

// Positions beyond the track clamp to its ends, and fractions round down. At width 220 the track
// runs from 10 to 210, so x = 60 with a maximum of 1000 gives 0.25 and 250.
qint64 ScrubSlider::valueAt(double x) const
{
    // A widget too narrow for a track would otherwise give a zero or negative span.
    const double span = std::max(1.0, _trackRight() - _trackLeft());
    const double share = std::clamp((x - _trackLeft()) / span, 0.0, 1.0);
    return qint64(std::floor(share * double(_maximum)));
}

void ScrubSlider::_scrubTo(double x)
{
    setValue(valueAt(x));
    if (_onScrub)
        _onScrub(_value);
}

void ScrubSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    _held = true;
    _scrubTo(event->position().x());
}

void ScrubSlider::mouseMoveEvent(QMouseEvent *event)
{
    // Moves also arrive while another button is down; only a left press sets _held.
    if (_held)
        _scrubTo(event->position().x());
}

void ScrubSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !_held)
        return;
    _held = false;
    // Erases the halo. The value stays where the last press or move left it.
    update();
}

void ScrubSlider::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double y = height() / 2.0;
    const double left = _trackLeft();
    const double right = _trackRight();
    const double thumb = left + (right - left) * double(_value) / double(_maximum);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::border());
    painter.drawRoundedRect(QRectF(left, y - 1.5, right - left, 3), 1.5, 1.5);
    painter.setBrush(AppColors::primary());
    painter.drawRoundedRect(QRectF(left, y - 1.5, thumb - left, 3), 1.5, 1.5);
    if (_held) {
        painter.setBrush(withAlpha(AppColors::primary(), 0.16));
        // The halo's radius equals the 10 px track margin, so it fits inside the widget even at
        // both ends.
        painter.drawEllipse(QPointF(thumb, y), 10, 10);
    }
    painter.setBrush(AppColors::primary());
    painter.drawEllipse(QPointF(thumb, y), 5, 5);
}

} // namespace lectorio
