#pragma once

// Pointer events for kit tests: hover in and out, press, release and a
// press dragged away.

#include <QCoreApplication>
#include <QEnterEvent>
#include <QTest>
#include <QWidget>

namespace lectorio::test {

inline void hoverIn(QWidget *widget)
{
    const QPointF centre = QRectF(widget->rect()).center();
    QEnterEvent enter(centre, centre, widget->mapToGlobal(centre));
    QCoreApplication::sendEvent(widget, &enter);
}

inline void hoverOut(QWidget *widget)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
}

inline void pressOn(QWidget *widget) { QTest::mousePress(widget, Qt::LeftButton, {}, widget->rect().center()); }

inline void releaseOn(QWidget *widget) { QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->rect().center()); }

inline void tap(QWidget *widget)
{
    pressOn(widget);
    releaseOn(widget);
}

// Moves a held press far off the widget: the tap is cancelled.
inline void dragAway(QWidget *widget)
{
    const QPointF far(widget->width() + 200, widget->height() + 200);
    QMouseEvent move(QEvent::MouseMove, far, widget->mapToGlobal(far), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

} // namespace lectorio::test
