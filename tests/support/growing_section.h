#pragma once

// A section low on a scroll page that grows, as one does when its data lands,
// and what that does to the page above it, turn by turn.

#include <QCoreApplication>
#include <QHash>
#include <QBoxLayout>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

namespace lectorio::test {

namespace growing_section_detail {

inline QList<QWidget *> shownItems(QLayout &layout)
{
    QList<QWidget *> shown;
    for (int i = 0; QLayoutItem *item = layout.itemAt(i); ++i) {
        if (QLayout *inner = item->layout())
            shown += shownItems(*inner);
        else if (QWidget *widget = item->widget(); widget && widget->isVisible())
            shown.append(widget);
    }
    return shown;
}

inline QString nameOf(const QWidget *widget)
{
    const QString name = widget->objectName();
    return QString::fromLatin1(widget->metaObject()->className()) + (name.isEmpty() ? QString() : QLatin1Char(':') + name);
}

inline QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace growing_section_detail

// The page's lowest section: its last shown part, looked for inside a part
// that only wraps the rest; none when the page has no laid-out parts.
inline QWidget *lowestSection(QScrollArea &scroll)
{
    QWidget *holder = scroll.widget();
    while (holder && holder->layout()) {
        const QList<QWidget *> shown = growing_section_detail::shownItems(*holder->layout());
        if (shown.isEmpty())
            return nullptr;
        if (shown.size() > 1 || !shown.last()->layout())
            return shown.last();
        holder = shown.last();
    }
    return nullptr;
}

// Where each shown part of the page that stands wholly above `section` is, in
// the window: what a user may be pressing while the section fills in.
inline QHash<QWidget *, QRect> placesAbove(QScrollArea &scroll, QWidget &section)
{
    QHash<QWidget *, QRect> places;
    QWidget *window = scroll.window();
    const int top = section.mapTo(window, QPoint(0, 0)).y();
    for (QWidget *widget : scroll.widget()->findChildren<QWidget *>()) {
        if (!widget->isVisible() || widget->isAncestorOf(&section) || section.isAncestorOf(widget))
            continue;
        const QRect rect(widget->mapTo(window, QPoint(0, 0)), widget->size());
        if (rect.bottom() < top)
            places.insert(widget, rect);
    }
    return places;
}

// Grows the section by `height`, shown the turn it comes, as a section does
// whose data lands: a part added to its column, or, with none, its minimum raised.
inline void growSection(QWidget &section, int height)
{
    if (auto *layout = qobject_cast<QBoxLayout *>(section.layout()); layout && layout->direction() == QBoxLayout::TopToBottom) {
        auto *landed = new QWidget(&section);
        landed->setObjectName(QStringLiteral("LandedPart"));
        landed->setFixedHeight(height);
        layout->addWidget(landed);
        landed->show();
        return;
    }
    section.setMinimumHeight(section.height() + height);
}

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
        names.append(growing_section_detail::nameOf(it.key()));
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
                    .arg(growing_section_detail::nameOf(widget), growing_section_detail::rectText(was),
                         growing_section_detail::rectText(now));
        }
    }
    return {};
}

} // namespace lectorio::test
