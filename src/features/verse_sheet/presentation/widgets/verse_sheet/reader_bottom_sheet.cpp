/*
 * Keeps a panel of limited width centred on the bottom edge of its host and sizes it from an
 * animated share of the host's height. The geometry is set in `place`, which combines the host's
 * size, the animation's current value and the drag offset; the animation, the host's resizes and
 * the mouse handlers all lead there. A long enough drag ends in `dismiss`, which hides the sheet,
 * emits `closed` and leaves the deletion to the event loop.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/reader_bottom_sheet.h"

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "theme/app_colors.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace lectorio {

ReaderBottomSheet::ReaderBottomSheet(QWidget *host, QWidget *content, double heightFactor)
    : QWidget(host), _host(host), _content(content),
      _height(new AnimationController(std::chrono::milliseconds(kHeightMs), this))
{
    setObjectName(QStringLiteral("ReaderBottomSheet"));
    setAttribute(Qt::WA_StyledBackground, false);
    _content->setParent(this);
    _height->setValue(heightFactor);
    connect(_height, &AnimationController::valueChanged, this, &ReaderBottomSheet::place);
    host->installEventFilter(this);
    place();
    show();
    raise();
}

void ReaderBottomSheet::setHeightFactor(double factor)
{
    // Compared with the target, not the shown value, so repeating a factor mid-animation does not
    // restart the run.
    if (factor == _height->target())
        return;
    _height->animateTo(factor, std::chrono::milliseconds(kHeightMs), easeOutCubicCurve());
}

double ReaderBottomSheet::heightFactor() const { return _height->target(); }

double ReaderBottomSheet::shownHeightFactor() const { return _height->value(); }

void ReaderBottomSheet::dismiss()
{
    if (_dismissed)
        return;
    // Set before `closed` is emitted, so a handler that calls `dismiss` again returns at once.
    _dismissed = true;
    hide();
    Q_EMIT closed();
    deleteLater();
}

bool ReaderBottomSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _host && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void ReaderBottomSheet::place()
{
    if (!_host)
        return;
    const int width = std::min(_host->width(), kMaxWidth);
    const int height = int(std::lround(_host->height() * _height->value()));
    // A 1000 by 800 host at 0.5 gives 720 by 400 at (140, 400); a drag of 30 moves the top to 430
    // and leaves the height alone.
    setGeometry((_host->width() - width) / 2, _host->height() - height + _dragOffset, width, height);
}

void ReaderBottomSheet::mousePressEvent(QMouseEvent *event)
{
    // Global, because the sheet moves under the pointer and local positions would shift with it.
    _dragFrom = event->globalPosition().y();
    event->accept();
}

void ReaderBottomSheet::mouseMoveEvent(QMouseEvent *event)
{
    if (!_dragFrom)
        return;
    _dragOffset = std::max(0, int(std::lround(event->globalPosition().y() - *_dragFrom)));
    place();
}

void ReaderBottomSheet::mouseReleaseEvent(QMouseEvent *event)
{
    if (!_dragFrom)
        return;
    const double dragged = event->globalPosition().y() - *_dragFrom;
    _dragFrom.reset();
    _dragOffset = 0;
    if (dragged >= kDismissDrag) {
        dismiss();
        return;
    }
    place();
}

void ReaderBottomSheet::resizeEvent(QResizeEvent *)
{
    _content->setGeometry(0, 0, width(), height());
}

void ReaderBottomSheet::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    QPainterPath panel;
    const QRectF box(rect());
    // The box reaches 20 below the widget, so the lower corners are clipped and only the top ones
    // look round.
    panel.addRoundedRect(box.adjusted(0, 0, 0, kTopRadius), kTopRadius, kTopRadius);
    painter.fillPath(panel, AppColors::surface());
    painter.setPen(QPen(AppColors::border(), 1));
    painter.drawPath(panel);
}

} // namespace lectorio
