#pragma once

// What a user would call a crowded edition map: a pill drawn over another, or
// cut off at the map's edge.

#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"

#include <QRectF>
#include <QSet>
#include <QString>

namespace lectorio::test {

// The first pill of those named (every pill for none) that leaves the map or
// meets another, said in words; empty when all stand clear. The tap margin of
// four round each pill is left aside.
inline QString crowdedPill(const OrbitMapView &map, const QSet<QString> &named = {})
{
    const QList<OrbitHit> &hits = map.hits();
    QList<QRectF> pills;
    for (const OrbitHit &hit : hits)
        pills.append(hit.rect.adjusted(4, 4, -4, -4));
    for (qsizetype i = 0; i < hits.size(); ++i) {
        if (!named.isEmpty() && !named.contains(hits[i].node.id))
            continue;
        if (!QRectF(map.rect()).contains(pills[i]))
            return hits[i].node.id + QStringLiteral(" leaves the map");
        for (qsizetype j = 0; j < hits.size(); ++j)
            if (j != i && pills[i].intersects(pills[j]))
                return hits[i].node.id + QStringLiteral(" over ") + hits[j].node.id;
    }
    return {};
}

} // namespace lectorio::test
