/*
 * Runs a stored callback on a left click or on Return, Enter or Space. The mouse, enter and leave
 * handlers keep two flags and ask for a repaint, and paintEvent turns the flags and the focus into
 * a tint. Both kinds of input end in press().
 */
#include "shared/widgets/catalog/history_pressable.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/pills/pill_paint.h"
#include "theme/app_colors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace lectorio {

HistoryPressable::HistoryPressable(std::function<void()> onPress, double radius, QWidget *parent)
    : QWidget(parent), _onPress(std::move(onPress)), _radius(radius)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

void HistoryPressable::press() const
{
    if (_onPress)
        _onPress();
}

void HistoryPressable::paintEvent(QPaintEvent *)
{
    if (!_down && !_hover && !hasFocus())
        return;
    SmoothPainter painter(this);
    paintTintedBox(painter, QRectF(rect()), _radius, AppColors::text(), _down ? 0.12 : 0.06);
}

// The base handler is not called, so the press stays accepted: it does not travel on to the
// parent, and the release comes back here.
void HistoryPressable::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        _down = true;
        update();
    }
}

void HistoryPressable::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasDown = _down;
    _down = false;
    update();
    // A release outside the widget cancels the press. The callback runs last, as it may close the
    // view that holds this widget.
    if (wasDown && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        press();
}

void HistoryPressable::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
        press();
    else
        QWidget::keyPressEvent(event);
}

void HistoryPressable::enterEvent(QEnterEvent *)
{
    _hover = true;
    update();
}

void HistoryPressable::leaveEvent(QEvent *)
{
    _hover = false;
    _down = false;
    update();
}

} // namespace lectorio
