#pragma once

// Where the shown parts of a window are, and the first of them that moves as
// the event loop goes on turn by turn.

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace lectorio::test {

namespace places_detail {

inline QString nameOf(const QWidget *widget)
{
    const QString name = widget->objectName();
    return QString::fromLatin1(widget->metaObject()->className()) + (name.isEmpty() ? QString() : QLatin1Char(':') + name);
}

inline QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace places_detail

// Where each shown part of `root` is, in its window.
inline QHash<QWidget *, QRect> placesIn(QWidget &root)
{
    QHash<QWidget *, QRect> places;
    for (QWidget *widget : root.findChildren<QWidget *>())
        if (widget->isVisible())
            places.insert(widget, QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()));
    return places;
}

// Steps the event loop one turn at a time for `turns` turns and names the
// first of the parts that moved or resized in `window`, with the turn; empty
// when none did.
inline QString firstMoveInTurns(QWidget *window, const QHash<QWidget *, QRect> &places, int turns)
{
    QList<QPointer<QWidget>> watched;
    QStringList names;
    for (auto it = places.cbegin(); it != places.cend(); ++it) {
        watched.append(it.key());
        names.append(places_detail::nameOf(it.key()));
    }
    for (int turn = 1; turn <= turns; ++turn) {
        QCoreApplication::processEvents();
        for (qsizetype i = 0; i < watched.size(); ++i) {
            const QPointer<QWidget> &widget = watched.at(i);
            if (!widget)
                return QStringLiteral("turn %1: %2 was deleted").arg(turn).arg(names.at(i));
            const QRect was = places.value(widget.data());
            const QRect now(widget->isVisible() ? widget->mapTo(window, QPoint(0, 0)) : QPoint(-1, -1), widget->size());
            if (now != was)
                return QStringLiteral("turn %1: %2 went from %3 to %4")
                    .arg(turn)
                    .arg(places_detail::nameOf(widget), places_detail::rectText(was),
                         places_detail::rectText(now));
        }
    }
    return {};
}

} // namespace lectorio::test
