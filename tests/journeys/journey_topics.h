#pragma once

// The Topics page's featured tiles, as a journey finds them to click, and
// its page wheeled where the map's cloud does not take the wheel.

#include "features/topic_orbit/presentation/widgets/topic_cloud_view.h"
#include "features/topics/presentation/screens/topics_screen.h"
#include "features/topics/presentation/widgets/featured_topics_grid.h"
#include "journey_boot.h"
#include "journey_window.h"

#include <QScrollBar>

namespace lectorio::test {

// The shown page's tile of that label, or null. The page lays its lists out
// again once it knows its width, so callers look again on each try.
inline FeaturedTopicTile *featuredTopicTile(QWidget &window, const QString &label)
{
    TopicsScreen *shown = shownWidgetOf<TopicsScreen>(window);
    if (shown && shown->featuredGrid())
        for (FeaturedTopicTile *tile : shown->featuredGrid()->tiles())
            if (tile->label() == label)
                return tile;
    return nullptr;
}

// A point of the page's viewport where the wheel reaches the page: no cloud (which zooms)
// and no inner scroller lies under it.
inline QPoint pageOnlyPoint(QWidget *viewport, QAbstractScrollArea *page)
{
    for (int x : {viewport->width() / 2, 4, viewport->width() - 4}) {
        for (int y = viewport->height() / 2, step = 0; step < 40; ++step, y += (step % 2 ? 1 : -1) * step * 20) {
            if (y < 0 || y >= viewport->height())
                continue;
            QWidget *under = viewport->childAt(QPoint(x, y));
            bool pageOnly = true;
            for (QWidget *up = under; up && up != viewport; up = up->parentWidget()) {
                auto *area = qobject_cast<QAbstractScrollArea *>(up);
                if (qobject_cast<TopicCloudView *>(up) || (area && area != page))
                    pageOnly = false;
            }
            if (pageOnly)
                return {x, y};
        }
    }
    return {4, viewport->height() / 2};
}

// Wheels the page at its left margin, where no map takes the wheel for its zoom, until
// the control is drawn whole in the page's viewport (or from its top when taller).
inline QString wheelPageToShow(QWidget &window, QWidget *control)
{
    QAbstractScrollArea *area = nullptr;
    for (QWidget *up = control->parentWidget(); up && !area; up = up->parentWidget())
        area = qobject_cast<QAbstractScrollArea *>(up);
    if (!area)
        return QStringLiteral("no page scrolls the control");
    QWidget *viewport = area->viewport();
    for (int turn = 0; turn < 80; ++turn) {
        const QRect drawn(control->mapTo(viewport, QPoint(0, 0)), control->size());
        if (drawn.top() >= 0 && (drawn.bottom() < viewport->height() || drawn.top() <= 8))
            return {};
        const QPoint at = pageOnlyPoint(viewport, area);
        QWheelEvent wheel(viewport->mapTo(&window, at), viewport->mapToGlobal(at), QPoint(),
                          QPoint(0, drawn.top() < 0 ? 120 : -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        const int before = area->verticalScrollBar()->value();
        qApp->notify(window.windowHandle(), &wheel);
        // The page may glide to its new place; the next turn looks where it ended.
        (void)QTest::qWaitFor([&] { return area->verticalScrollBar()->value() != before; }, 1000);
    }
    return QStringLiteral("the control stays out of view: %1 in a viewport %2 high")
        .arg(QString::number(control->mapTo(viewport, QPoint(0, 0)).y()), QString::number(viewport->height()));
}

} // namespace lectorio::test
