/*
 * Draws an outline around the control that keyboard focus reached, by watching the application's
 * events from one filter. Focus and input events decide between follow(), which takes a target and
 * shows the ring, and drop(), which clears it and hides. While there is a target, moves and
 * resizes of it or its parents lead to place(), which fits the ring's geometry around it, and
 * painting works from that geometry. The filter only observes, so events go on to their receivers.
 */
#include "shared/widgets/effects/focus_ring.h"

#include "shared/widgets/effects/focus_frame_style.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "theme/app_colors.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

constexpr int kGap = 2;
constexpr double kStroke = 2.0;

bool cameFromKeyboard(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

} // namespace

FocusRing::FocusRing(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("FocusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    qApp->installEventFilter(this);
    leaveFocusFramesToTheRing();
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        auto *control = qobject_cast<QWidget *>(watched);
        if (!control || control->window() != parentWidget())
            break;
        // Qt passes the focus on with the Tab reason when the focused control
        // is hidden; after a click that is no keyboard move.
        if (cameFromKeyboard(static_cast<QFocusEvent *>(event)->reason()) && _keysLast)
            follow(control);
        else
            drop();
        break;
    }
    case QEvent::FocusOut:
        if (watched == _target)
            drop();
        break;
    // A key taken as a shortcut may never arrive as a key press, so the override that precedes it
    // counts as a key too.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        _keysLast = true;
        break;
    case QEvent::TouchBegin:
        _keysLast = false;
        break;
    case QEvent::MouseButtonPress:
        _keysLast = false;
        if (_target && qobject_cast<QWidget *>(watched) && static_cast<QWidget *>(watched)->window() == parentWidget())
            drop();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        if (_target && _chain.contains(qobject_cast<QWidget *>(watched)))
            place();
        break;
    case QEvent::Hide:
        if (watched == _target)
            drop();
        break;
    default:
        break;
    }
    return false;
}

void FocusRing::follow(QWidget *control)
{
    _target = control;
    _chain.clear();
    // The window itself is left out: the ring is its child and moves along with it.
    for (QWidget *link = control; link && link != parentWidget(); link = link->parentWidget())
        _chain.append(link);
    place();
    show();
    raise();
}

void FocusRing::drop()
{
    _target = nullptr;
    _chain.clear();
    hide();
}

void FocusRing::place()
{
    if (!_target || !parentWidget())
        return;
    const QRect control(_target->mapTo(parentWidget(), QPoint(0, 0)), _target->size());
    // Gap 2, stroke 2 and 1 to spare give 5, so a control of 100 by 30 gets a ring widget of 110
    // by 40.
    const int margin = kGap + int(kStroke) + 1;
    setGeometry(control.adjusted(-margin, -margin, margin, margin));
    raise();
    update();
}

void FocusRing::paintEvent(QPaintEvent *)
{
    if (!_target)
        return;
    SmoothPainter painter(this);
    painter.setPen(QPen(AppColors::primary(), kStroke));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred 2 inside the edge and covers 1 to 3, which leaves the gap of 2 to the
    // control at 5.
    const QRectF ring = QRectF(rect()).adjusted(kStroke, kStroke, -kStroke, -kStroke);
    // Round controls get a round ring; others a rounded box.
    if (std::abs(_target->width() - _target->height()) <= 2)
        painter.drawEllipse(ring);
    else
        painter.drawRoundedRect(ring, 8, 8);
}

} // namespace lectorio
