#pragma once

// Pointer events for kit tests: hover in and out, press, release and a
// press dragged away.

#include <QCoreApplication>
#include <QEnterEvent>
#include <QTest>
#include <QWidget>

#include <source_location>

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

// A control its shown window does not show yet cannot be pressed by a user: a test
// that presses it has not waited for what the user waits for.
inline void requireShown(const QWidget *widget, std::source_location at)
{
    if (widget->window()->isVisible() && !widget->isVisible())
        QTest::qFail("pressed a control that is not shown", at.file_name(), int(at.line()));
}

// What a test waits for before it presses: the control on screen, as the user sees it.
inline bool isShown(const QWidget *widget) { return widget && widget->isVisible(); }

inline void pressOn(QWidget *widget, std::source_location at = std::source_location::current())
{
    requireShown(widget, at);
    QTest::mousePress(widget, Qt::LeftButton, {}, widget->rect().center());
}

inline void releaseOn(QWidget *widget) { QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->rect().center()); }

inline void tap(QWidget *widget, std::source_location at = std::source_location::current())
{
    pressOn(widget, at);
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
