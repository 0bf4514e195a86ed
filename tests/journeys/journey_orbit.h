#pragma once

// Clicking a node of an orbit map as a user aims at it: once the map is
// drawn at rest in the window and its camera has landed (its opening flight
// lasts two seconds; a resize or a new graph flies again), at the centre of
// the node's pill, where nothing else is drawn over the map.

#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "journey_window.h"

#include <QPointer>

#include <optional>

namespace lectorio::test {

// Why the node's pill cannot be clicked yet (empty once it can); `at` gets its centre.
inline QString whyOrbitNodeNotReady(OrbitMapView *map, const QString &id, QPoint &at)
{
    if (!map || !map->isVisible())
        return QStringLiteral("no map is shown");
    if (map->isMoving())
        return QStringLiteral("the map's camera still moves");
    std::optional<QPointF> centre;
    for (const OrbitHit &hit : map->hits())
        if (hit.node.id == id)
            centre = hit.rect.center();
    if (!centre)
        return QStringLiteral("the map draws no pill for %1").arg(id);
    at = centre->toPoint();
    if (!map->rect().contains(at) || !map->visibleRegion().contains(at))
        return QStringLiteral("the pill of %1 lies outside the shown map").arg(id);
    if (QWidget *over = map->childAt(at))
        return QStringLiteral("the pill of %1 is under %2").arg(id, describeWidget(over));
    return {};
}

// Clicks the node's pill where the map draws it; why not, or empty.
inline QString clickOrbitNodeOnWindow(QWidget &window, OrbitMapView *map, const QString &id)
{
    QPointer<OrbitMapView> alive(map);
    if (const QString unsettled = whyNotAtRest(map); !unsettled.isEmpty())
        return QStringLiteral("the map is not shown at rest: ") + unsettled;
    QPoint at;
    QString why;
    (void)QTest::qWaitFor([&] { return (why = whyOrbitNodeNotReady(alive, id, at)).isEmpty(); }, 20000);
    if (!why.isEmpty())
        return why;
    return clickDrawnAt(window, alive, at);
}

} // namespace lectorio::test

#define JOURNEY_CLICK_ORBIT_NODE(window, map, id)                                                                  \
    JOURNEY_CHECK(::lectorio::test::clickOrbitNodeOnWindow((window), (map), (id)))
