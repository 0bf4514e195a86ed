#pragma once

// The window's Tab order as a user meets it: why a stop is no place for the keys, and the stops
// of one round that are none.

#include "journey_window.h"

#include <QApplication>
#include <QList>
#include <QScrollArea>

namespace lectorio::test {

// Why the focus on `stop` shows the user no control: hidden, too small to see, a scroll area's
// frame or a whole page region; empty when it is a control.
inline QString whyNoTabStop(QWidget &window, const QWidget *stop)
{
    constexpr int kSmallest = 10;
    if (!stop)
        return QStringLiteral("a stop was deleted");
    const QString who = describeWidget(stop);
    if (!stop->isVisible() || stop->visibleRegion().isEmpty())
        return who + QStringLiteral(" is not shown");
    if (stop->width() < kSmallest || stop->height() < kSmallest)
        return who + QStringLiteral(" is %1x%2").arg(stop->width()).arg(stop->height());
    if (qobject_cast<const QScrollArea *>(stop))
        return who + QStringLiteral(" is a scroll area");
    const QRect seen = stop->visibleRegion().boundingRect();
    if (seen.width() * seen.height() * 3 > window.width() * window.height())
        return who + QStringLiteral(" covers a third of the window");
    return {};
}

// Tab until `control` has the focus, as a user does; why not, or empty.
inline QString tabTo(QWidget &window, QWidget *control)
{
    for (int press = 0; press < 200; ++press) {
        if (control->hasFocus())
            return {};
        pressKeyOnWindow(window, Qt::Key_Tab);
    }
    return QStringLiteral("200 presses of Tab never reached %1").arg(describeWidget(control));
}

// Every stop of one round of Tab, from the focus now until a stop comes round again, that shows
// no control as it takes the focus, one line each; empty when none.
inline QString badTabStops(QWidget &window, int most = 300)
{
    QList<const QWidget *> met;
    QStringList bad;
    for (int press = 0; press < most; ++press) {
        pressKeyOnWindow(window, Qt::Key_Tab);
        const QWidget *focused = QApplication::focusWidget();
        if (!focused || met.contains(focused))
            break;
        met.append(focused);
        if (const QString why = whyNoTabStop(window, focused); !why.isEmpty())
            bad << why;
    }
    return bad.join(QLatin1Char('\n'));
}

} // namespace lectorio::test
