/*
 * Overlays changes on a copy of a filter set and sorts document kinds into three groups.
 */
#include "features/confessions/application/confession_filters.h"

#include "models/confessions/confession_meta.h"

namespace lectorio {

ConfessionFilters ConfessionFilters::copyWith(const Changes &changes) const
{
    ConfessionFilters next = *this;
    // An empty optional leaves the facet as it was, so it cannot ask for removal; the clear flags
    // below do that, and run last in order to win.
    if (changes.kindGroup)
        next.kindGroup = changes.kindGroup;
    if (changes.tradition)
        next.tradition = changes.tradition;
    if (changes.century)
        next.century = changes.century;
    if (changes.savedOnly)
        next.savedOnly = *changes.savedOnly;
    if (changes.clearKind)
        next.kindGroup.reset();
    if (changes.clearTradition)
        next.tradition.reset();
    if (changes.clearCentury)
        next.century.reset();
    return next;
}

QString confessionKindGroup(const ConfessionMeta &meta)
{
    if (meta.kind == QLatin1String("creed") || meta.kind == QLatin1String("catechism"))
        return meta.kind;
    return QStringLiteral("confession");
}

} // namespace lectorio
